#pragma once
// Told by the log-in screen when it closes after a password log-in, with the index the
// opener gave it: which of the opener's entries to continue with. The ticket tab adopts
// it; the log-in screen holds it weakly.
class LoginViewControllerDelegate {
public:
    virtual ~LoginViewControllerDelegate() = default;
    virtual void loginDelegate(long index) = 0;
};
