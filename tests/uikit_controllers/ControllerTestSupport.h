/*
 * RecordingController appends "name.method" to a caller-owned CallLog for each appearance and
 * memory-warning callback, so several screens sharing one log show the order of calls across them.
 * ControllerTest shows a root in the fixture's window, runs the loop until idle and then clears
 * the log, so each test's log starts after the first appearance has finished.
 */
#pragma once
// Screens that write each appearance call into a shared log, and a fixture with a shown
// key window.
#include "platform/uikit/UIViewController.h"
#include "tests/support/WindowFixture.h"

#include <memory>
#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

class RecordingController : public UIViewController {
    MORAVI_CREATE(RecordingController)
    static std::shared_ptr<RecordingController> make(std::string name, CallLog& log)
    {
        return create(std::move(name), log);
    }

    void viewDidLoad() override { note("viewDidLoad"); }
    void viewWillAppear(bool) override { note("viewWillAppear"); }
    void viewDidAppear(bool) override { note("viewDidAppear"); }
    void viewWillDisappear(bool) override { note("viewWillDisappear"); }
    void viewDidDisappear(bool) override { note("viewDidDisappear"); }
    void didReceiveMemoryWarning() override { note("didReceiveMemoryWarning"); }

    const std::string& name() const { return name_; }

protected:
    // The log is held by reference and must outlive every controller that writes to it.
    RecordingController(std::string name, CallLog& log) : name_(std::move(name)), log_(log) {}

private:
    void note(const std::string& call) { log_.push_back(name_ + "." + call); }
    std::string name_;
    CallLog& log_;
};

class ControllerTest : public WindowFixture {
protected:
    void show(std::shared_ptr<UIViewController> root)
    {
        window->setRootViewController(std::move(root));
        window->makeKeyAndVisible();
        runUntilIdle();
        // Cleared after the run loop, so appearance calls that finish asynchronously are dropped
        // too.
        log.clear();
    }

    CallLog log;
};
