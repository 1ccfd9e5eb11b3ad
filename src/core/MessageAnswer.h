#pragma once
// What the answer of an action request says under the protocol's "message" rule.
//
//   done:       an empty body (the answer is the header fields), or an object whose
//               "message" is absent or the empty text;
//   refused:    an object whose "message" is a non-empty text: the server's reason,
//               shown to the user as it stands;
//   unreadable: anything else (a body that is no JSON or JSON null, an array, a
//               "message" that is JSON null or no text, a failed request). The screen
//               then changes nothing: it cannot tell whether the server acted.
//
// The product page reads its gift answer's "message" as it shows it instead
// (NonTextMessage::ReadAsShown): JSON null is no message, so the gift was granted, and a
// number is a refusal reading as its digits. Other non-texts stay unreadable. It reads an
// empty body's header fields as it reads a body.
#include "src/core/ServiceAnswer.h"

#include <string>

class MessageAnswer {
public:
    enum class Outcome { Done, Refused, Unreadable };
    // How a "message" that is JSON null or a number reads.
    enum class NonTextMessage { SaysNeither, ReadAsShown };

    static MessageAnswer of(
        bool success, const ServiceAnswer& answer, NonTextMessage nonText = NonTextMessage::SaysNeither);

    Outcome outcome() const { return outcome_; }
    bool isDone() const { return outcome_ == Outcome::Done; }
    bool isRefused() const { return outcome_ == Outcome::Refused; }
    // The server's reason when refused; empty otherwise.
    const std::string& refusal() const { return refusal_; }

private:
    MessageAnswer(Outcome outcome, std::string refusal) : outcome_(outcome), refusal_(std::move(refusal)) {}

    Outcome outcome_;
    std::string refusal_;
};
