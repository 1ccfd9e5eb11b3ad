#pragma once
// TieValueViewController: the form that binds or changes one value of the logged-in
// user's account (the telephone number or the e-mail address, see the two subclasses).
// One field and a confirm button; the typed text goes unchanged to "user/update". When
// the server takes it the screen says so, tells the account screen ("getUserName") and
// goes back one screen a second later; when it refuses, its reason shows.
#include "src/ui/BaseViewController.h"

#include <string>

class LoginTextField;
class UIButton;

// What sets the two forms apart.
struct TieValueKind {
    const char* bindTitle;     // no value bound yet
    const char* changeTitle;   // a value is bound
    const char* placeholder;   // of the field
    const char* iconName;      // the field's left image
    long fieldTag;             // the field's tag in the screen's view
    const char* emptyTip;      // nothing typed
    const char* parameterKey;  // of the request's one parameter
    const char* successTip;    // the server took the value
};

class TieValueViewController : public BaseViewController {
public:
    // Grey 238 background, then the field and the button.
    void viewDidLoad() override;
    // The button's action: sends the typed text, or asks for one.
    void sendTypedValue();

    // The form's field and button, made when the view loads.
    std::shared_ptr<LoginTextField> field() const { return field_; }
    std::shared_ptr<UIButton> confirmButton() const { return confirmButton_; }

protected:
    explicit TieValueViewController(const TieValueKind& kind) : kind_(kind) {}
    // The title bar with the bind title.
    void initialize() override;

    // The value bound now, handed over by the account screen: the title follows it.
    const std::string& boundValue() const { return boundValue_; }
    void setBoundValue(std::string value);

private:
    // The field and the confirm button below it, once.
    void buildForm();

    const TieValueKind& kind_;
    std::string boundValue_;
    std::shared_ptr<LoginTextField> field_;
    std::shared_ptr<UIButton> confirmButton_;
};
