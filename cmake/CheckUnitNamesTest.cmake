# cmake -DCHECK=<scripts/check-unit-names> -DWORK=<scratch folder> -P cmake/CheckUnitNamesTest.cmake
# Runs the unit-name check on small targets of two files each, written here: it must name
# every pair that breaks a unit holding both files, pass over those that do not, and pass
# once the clashing targets are gone.
cmake_minimum_required(VERSION 3.25)
if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DCHECK=<check-unit-names> -DWORK=<scratch folder> -P CheckUnitNamesTest.cmake")
endif()

# case | first file's code | second file's code | CLASH or OK; each case is a target of its
# own, the clashing name on line 3 of the first file. "\n" ends a line, "@" stands for ";".
set(cases
  "anonymous_function|namespace {\nint twice(int value) { return 2 * value@ }\n}|namespace {\nint twice(int number) { return number + number@ }\n}|CLASH"
  "static_and_anonymous|\nstatic bool isEmpty(const std::string& text) { return text.empty()@ }|namespace {\nbool isEmpty(const std::string& s) { return s.empty()@ }\n}|CLASH"
  "constant|\nconstexpr double kRowHeight = 50@|namespace {\nconstexpr int kRowHeight = 18@\n}|CLASH"
  "structure|namespace {\nstruct Row {\n    int id@\n}@\n}|namespace {\nclass Row {}@\n}|CLASH"
  "alias_of_two_types|namespace {\nusing Bytes = std::vector<char>@\n}|namespace {\nusing Bytes = std::string@\n}|CLASH"
  "unscoped_values|namespace {\nenum Column { kName, kPrice }@\n}|namespace {\nenum Side { kLeft, kName }@\n}|CLASH"
  "macro|\n#define CELL_ID \"cell\"|#define CELL_ID \"row\"|CLASH"
  "in_one_named_namespace|namespace Survey {\nstatic int rows() { return 1@ }\n}|namespace Survey {\nnamespace {\nint rows() { return 2@ }\n}\n}|CLASH"
  "file_local_overloads|namespace {\nint area(int side) { return side * side@ }\n}|namespace {\nint area(int width, int height) { return width * height@ }\n}|CLASH"
  "file_local_operators|namespace {\nint operator+(Meters a, int b) { return 1@ }\n}|namespace {\nint operator+(Grams a, int b) { return 2@ }\n}|OK"
  "alias_of_one_type|namespace {\nusing Bytes = std::vector<char>@\n}|namespace {\nusing Bytes = std::vector<char>@\n}|OK"
  "other_namespaces|namespace Survey {\nnamespace {\nint rows() { return 1@ }\n}\n}|namespace Union {\nnamespace {\nint rows() { return 2@ }\n}\n}|OK"
  "enum_class_values|namespace {\nenum class Column { kName }@\n}|namespace {\nenum class Side { kName }@\n}|OK"
  "members_and_locals|namespace {\nstruct A {\n    int size() const { return 1@ }\n}@\nint f() { int count = 1@ return count@ }\n}|namespace {\nstruct B {\n    int size() const { return 2@ }\n}@\nint g() { int count = 2@ return count@ }\n}|OK"
  "test_macros|namespace {\nTEST_F(PriceTest, ShowsYuan) {}\nTEST(PriceTest, ShowsCents) {}\n}|namespace {\nTEST_F(PriceTest, ShowsFen) {}\nTEST(PriceTest, Rounds) {}\n}|OK"
  "overloads_in_one_file|namespace {\nint area(int side) { return side * side@ }\nint area(int width, int height) { return width * height@ }\n}|namespace {\nint volume(int side) { return side * side * side@ }\n}|OK"
  "program_functions|namespace Records {\nstd::string path(int code) { return {}@ }\n}|namespace Records {\nstd::string path(const std::string& name) { return name@ }\n}|OK"
)

file(REMOVE_RECURSE "${WORK}")
set(groups "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 first)
  list(GET fields 2 second)
  foreach(code first second)
    string(REPLACE "\\n" "\n" ${code} "${${code}}")
    string(REPLACE "@" ";" ${code} "${${code}}")
  endforeach()
  file(WRITE "${WORK}/tree/${name}/First.cpp" "// ${name}\n${first}\n")
  file(WRITE "${WORK}/tree/${name}/Second.cpp" "// ${name}\n${second}\n")
  string(APPEND groups "${name}\t${name}/First.cpp\n${name}\t${name}/Second.cpp\n")
endforeach()
# A file of two targets clashes in each.
file(WRITE "${WORK}/tree/shared/Third.cpp" "namespace {\nint twice(int value) { return value * 2; }\n}\n")
string(APPEND groups "anonymous_function\tshared/Third.cpp\nother\tshared/Third.cpp\n")
file(WRITE "${WORK}/groups.txt" "${groups}")

execute_process(COMMAND "${CHECK}" "${WORK}/groups.txt" "${WORK}/tree"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(failures "")
if(result EQUAL 0)
  list(APPEND failures "the check passed targets with clashing names")
endif()
set(clean_groups "${groups}")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 3 verdict)
  string(FIND "${output}" "${name}/First.cpp:3: " named)
  string(FIND "${output}" "${name}/" mentioned)
  if(verdict STREQUAL "CLASH" AND named EQUAL -1)
    list(APPEND failures "not reported: ${name}")
  elseif(verdict STREQUAL "OK" AND NOT mentioned EQUAL -1)
    list(APPEND failures "reported though no clash: ${name}")
  endif()
  if(verdict STREQUAL "CLASH")
    string(REGEX REPLACE "${name}\t[^\n]*\n" "" clean_groups "${clean_groups}")
  endif()
endforeach()
string(FIND "${output}" "(both in other)" other)
if(NOT other EQUAL -1)
  list(APPEND failures "reported a name of a target that has it once")
endif()

file(WRITE "${WORK}/groups.txt" "${clean_groups}")
execute_process(COMMAND "${CHECK}" "${WORK}/groups.txt" "${WORK}/tree"
                RESULT_VARIABLE clean_result OUTPUT_VARIABLE clean_output ERROR_VARIABLE clean_output)
if(NOT clean_result EQUAL 0)
  list(APPEND failures "the check failed targets without clashes:\n${clean_output}")
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}\n--- the check said:\n${output}")
endif()
