#pragma once
// The application's entry: main() hands control to it with the delegate's class name.
// It runs the headless host (platform/host/Host.h) with the process's arguments and
// returns the exit status.
//
// The delegate class registers itself by name (MORAVI_REGISTER_APPLICATION_DELEGATE in
// platform/uikit/ClassRegistry.h). The principal class name is accepted for the
// platform's signature; only UIApplication itself is known.
int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName);
