// libcurl is opened on its first use instead of being linked: with it come some 25
// libraries (TLS, Kerberos, LDAP, SSH and theirs) that every start would load and
// relocate, and a first launch, which shows the guide, never uses the network. These are
// the libcurl functions the platform calls, each passing the call on to the library once
// it is open; a function not listed here fails the link.
#define CURL_DISABLE_TYPECHECK  // the type-checking macros would stand in for the definitions
#include <curl/curl.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <dlfcn.h>

namespace {

#define MORAVI_CURL_FUNCTIONS(X)                                                                       \
    X(curl_global_init)                                                                                \
    X(curl_easy_init)                                                                                  \
    X(curl_easy_setopt)                                                                                \
    X(curl_easy_perform)                                                                               \
    X(curl_easy_getinfo)                                                                               \
    X(curl_easy_cleanup)                                                                               \
    X(curl_easy_strerror)                                                                              \
    X(curl_easy_escape)                                                                                \
    X(curl_easy_unescape)                                                                              \
    X(curl_free)                                                                                       \
    X(curl_slist_append)                                                                               \
    X(curl_slist_free_all)                                                                             \
    X(curl_multi_init)                                                                                 \
    X(curl_multi_add_handle)                                                                           \
    X(curl_multi_remove_handle)                                                                        \
    X(curl_multi_perform)                                                                              \
    X(curl_multi_poll)                                                                                 \
    X(curl_multi_wakeup)                                                                               \
    X(curl_multi_info_read)                                                                            \
    X(curl_multi_cleanup)

struct Curl {
#define MORAVI_CURL_POINTER(name) decltype(&::name) name = nullptr;
    MORAVI_CURL_FUNCTIONS(MORAVI_CURL_POINTER)
#undef MORAVI_CURL_POINTER
};

[[noreturn]] void cannotLoad(const char* what)
{
    // The program cannot talk to any server without it, as it could not start without it
    // when it was linked.
    std::fprintf(stderr, "moravi: cannot load libcurl: %s\n", what ? what : "unknown error");
    std::abort();
}

const Curl& curl()
{
    static Curl loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            cannotLoad(dlerror());
#define MORAVI_CURL_FIND(name)                                                                         \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(dlsym(library, #name));                      \
    if (!loaded.name)                                                                                  \
        cannotLoad("no " #name);
        MORAVI_CURL_FUNCTIONS(MORAVI_CURL_FIND)
#undef MORAVI_CURL_FIND
    });
    return loaded;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags)
{
    return curl().curl_global_init(flags);
}

CURL* curl_easy_init()
{
    return curl().curl_easy_init();
}

// An option takes one argument whose type its number tells, as libcurl reads it.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...)
{
    va_list arguments;
    va_start(arguments, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = curl().curl_easy_setopt(handle, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = curl().curl_easy_setopt(handle, option, va_arg(arguments, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = curl().curl_easy_setopt(handle, option, va_arg(arguments, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = curl().curl_easy_setopt(handle, option, va_arg(arguments, curl_off_t));
    else
        result = curl().curl_easy_setopt(handle, option, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

CURLcode curl_easy_perform(CURL* handle)
{
    return curl().curl_easy_perform(handle);
}

// Every piece of information is written through one pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...)
{
    va_list arguments;
    va_start(arguments, info);
    void* destination = va_arg(arguments, void*);
    va_end(arguments);
    return curl().curl_easy_getinfo(handle, info, destination);
}

void curl_easy_cleanup(CURL* handle)
{
    curl().curl_easy_cleanup(handle);
}

const char* curl_easy_strerror(CURLcode code)
{
    return curl().curl_easy_strerror(code);
}

char* curl_easy_escape(CURL* handle, const char* text, int length)
{
    return curl().curl_easy_escape(handle, text, length);
}

char* curl_easy_unescape(CURL* handle, const char* text, int length, int* outLength)
{
    return curl().curl_easy_unescape(handle, text, length, outLength);
}

void curl_free(void* pointer)
{
    curl().curl_free(pointer);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text)
{
    return curl().curl_slist_append(list, text);
}

void curl_slist_free_all(curl_slist* list)
{
    curl().curl_slist_free_all(list);
}

CURLM* curl_multi_init()
{
    return curl().curl_multi_init();
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle)
{
    return curl().curl_multi_add_handle(multi, handle);
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle)
{
    return curl().curl_multi_remove_handle(multi, handle);
}

CURLMcode curl_multi_perform(CURLM* multi, int* running)
{
    return curl().curl_multi_perform(multi, running);
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int extraCount, int timeoutMs, int* ready)
{
    return curl().curl_multi_poll(multi, extra, extraCount, timeoutMs, ready);
}

CURLMcode curl_multi_wakeup(CURLM* multi)
{
    return curl().curl_multi_wakeup(multi);
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left)
{
    return curl().curl_multi_info_read(multi, left);
}

CURLMcode curl_multi_cleanup(CURLM* multi)
{
    return curl().curl_multi_cleanup(multi);
}

}  // extern "C"
