// Launches of the application as whole processes against the demo back-end, each beside a
// bare program linking the same libraries (launch_anchor) started the same way: the first
// launch (a new home) to the guide's first frame, and a later launch (a home already past
// the guide) to the shell's. The time is the real time from the start of the process to
// its "first frame" line; peak_MB is the process's peak resident memory. Before the timing,
// each anchor's whole frame, status bar included, is checked against the application's,
// pixel for pixel.
#include "demo/DemoServer.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Launch {
    double seconds = 0;
    double peakMegabytes = 0;
    std::string problem;  // empty when the program drew its first frame and ended well
};

// Everything `program` printed on its standard output, and its exit status.
std::pair<std::string, int> runProgram(const std::vector<std::string>& program)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {"", -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& argument : program)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t got; spawned == 0 && (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            output.append(buffer, std::size_t(got));
        else if (errno != EINTR)
            break;
    }
    close(pipeEnds[0]);
    int status = -1;
    if (spawned == 0)
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return {output, spawned == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Starts `program` through the meter (see launch/Meter.cpp).
Launch measureLaunch(const std::vector<std::string>& program)
{
    std::vector<std::string> metered{LAUNCH_METER_PROGRAM};
    metered.insert(metered.end(), program.begin(), program.end());
    const auto [output, status] = runProgram(metered);
    std::istringstream report(output);
    long long microseconds = -1;
    long peakKilobytes = 0;
    int programStatus = -1;
    Launch launch;
    if (status != 0 || !(report >> microseconds >> peakKilobytes >> programStatus))
        launch.problem = "the meter failed: " + output;
    else if (microseconds < 0 || programStatus != 0)
        launch.problem = program[0] + " drew no first frame (status " + std::to_string(programStatus) + ")";
    launch.seconds = double(microseconds) / 1e6;
    launch.peakMegabytes = double(peakKilobytes) / 1024;
    return launch;
}

demo::DemoServer& server()
{
    static demo::DemoServer instance = [] {
        demo::ServerOptions options;
        return demo::DemoServer(options);
    }();
    return instance;
}

std::vector<std::string> anchor(const char* mode)
{
    return {LAUNCH_ANCHOR_PROGRAM, mode, MORAVI_RESOURCE_DIR};
}

// How the two PNG files' pixels differ (more than two steps in a colour channel), empty
// when they do not. The whole frame counts, the status bar the host draws over the
// application's windows included: the anchor draws it too.
std::string frameDifference(const std::string& application, const std::string& anchor)
{
    cairo_surface_t* a = cairo_image_surface_create_from_png(application.c_str());
    cairo_surface_t* b = cairo_image_surface_create_from_png(anchor.c_str());
    std::string difference;
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    if (cairo_surface_status(a) != CAIRO_STATUS_SUCCESS || cairo_surface_status(b) != CAIRO_STATUS_SUCCESS)
        difference = "a frame could not be read";
    else if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b))
        difference = "the frames' sizes differ";
    long differing = 0;
    for (int y = 0; difference.empty() && y < height; ++y) {
        const unsigned char* rowA = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
        const unsigned char* rowB = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
        for (int x = 0; x < width; ++x) {
            bool far = false;
            for (int channel = 0; channel < 3; ++channel)  // both opaque (one may read as RGB24)
                far = far || std::abs(rowA[4 * x + channel] - rowB[4 * x + channel]) > 2;
            differing += far;
        }
    }
    if (difference.empty() && differing > 0)
        difference = std::to_string(differing) + " pixels of the anchor's frame differ from the application's";
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    return difference;
}

struct Homes {
    Homes()
    {
        server().start();
        // A home past the guide: one launch has shown it.
        preparation = measureLaunch(application(later)).problem;
        if (preparation.empty())
            guideDifference = checkFrames(folder.path() + "/check", "guide");
        if (preparation.empty())
            shellDifference = checkFrames(later, "shell");
    }
    std::vector<std::string> application(const std::string& home) const
    {
        return {MORAVI_PROGRAM, "--home", home, "--server", server().address(), "--first-frame"};
    }
    // Both sides' first frames on `home` written and compared.
    std::string checkFrames(const std::string& home, const char* mode)
    {
        const std::string frames = folder.path() + "/frames-" + mode;
        std::vector<std::string> shooting = application(home);
        shooting.insert(shooting.end(), {"--shots", frames});
        std::vector<std::string> anchorShooting = anchor(mode);
        anchorShooting.push_back(frames + "/anchor.png");
        for (const auto& program : {shooting, anchorShooting})
            if (std::string problem = measureLaunch(program).problem; !problem.empty())
                return problem;
        return frameDifference(frames + "/first-frame.png", frames + "/anchor.png");
    }
    TempDir folder;
    const std::string later = folder.path() + "/later";
    std::string preparation;                       // why the home past the guide could not be made
    std::string guideDifference, shellDifference;  // how each anchor's frame differs
    int fresh = 0;
};

Homes& homes()
{
    static Homes instance;
    return instance;
}

using Program = std::function<std::vector<std::string>(const std::string& home)>;

// Times launches of `program`, each on a new home or each on the home past the guide.
void timeLaunches(benchmark::State& state, const Program& program, bool newHome)
{
    Homes& h = homes();
    if (!h.preparation.empty()) {
        state.SkipWithError(h.preparation.c_str());
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const std::string home = newHome ? h.folder.path() + "/first-" + std::to_string(++h.fresh) : h.later;
        const Launch launch = measureLaunch(program(home));
        if (newHome)
            std::filesystem::remove_all(home);
        if (!launch.problem.empty()) {
            state.SkipWithError(launch.problem.c_str());
            break;
        }
        state.SetIterationTime(launch.seconds);
        peak = std::max(peak, launch.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}

std::vector<std::string> application(const std::string& home)
{
    return homes().application(home);
}

void BM_FirstLaunch(benchmark::State& state)
{
    timeLaunches(state, application, true);
}
BENCHMARK(BM_FirstLaunch)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstLaunch_Anchor(benchmark::State& state)
{
    if (!homes().guideDifference.empty())
        return state.SkipWithError(homes().guideDifference.c_str());
    timeLaunches(
        state, [](const std::string&) { return anchor("guide"); }, true);
}
BENCHMARK(BM_FirstLaunch_Anchor)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaterLaunch(benchmark::State& state)
{
    timeLaunches(state, application, false);
}
BENCHMARK(BM_LaterLaunch)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaterLaunch_Anchor(benchmark::State& state)
{
    if (!homes().shellDifference.empty())
        return state.SkipWithError(homes().shellDifference.c_str());
    timeLaunches(
        state, [](const std::string&) { return anchor("shell"); }, false);
}
BENCHMARK(BM_LaterLaunch_Anchor)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
