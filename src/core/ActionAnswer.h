#pragma once
// How the answer of an action request reads (the requests whose answer is a "message"
// object, or an empty body): an empty body, an object without "message" or with the
// empty text there is the server's yes; a non-empty "message" text is its refusal, to be
// shown as it stands; anything else (a body that is no JSON, JSON null, an array, a
// "message" that is no text) says neither, and the screen changes nothing.
#include "src/core/ServiceAnswer.h"

#include <string>

struct ActionOutcome {
    enum class Kind { Accepted, Refused, Unreadable };
    Kind kind = Kind::Unreadable;
    std::string refusal;  // the server's reason when refused

    bool accepted() const { return kind == Kind::Accepted; }
    bool refused() const { return kind == Kind::Refused; }
};

namespace ActionAnswer {

// The outcome of a successful answer (a failed request is for the caller to handle).
ActionOutcome outcomeOf(const ServiceAnswer& answer);

}  // namespace ActionAnswer
