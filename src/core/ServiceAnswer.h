#pragma once
// What a back-end request hands its answer block: the answer itself (ServiceAnswer) and
// the block's type (serviceAnswerBlock).
#include "platform/foundation/Json.h"
#include "platform/foundation/NSError.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class ServiceAnswer {
public:
    enum class Kind {
        Nil,           // a body that is not a JSON object or array (plain text, JSON null)
        Body,          // the JSON object or array decoded from the body
        HeaderFields,  // an empty body: the response's header fields
        Error,         // the request failed: the HTTP client's error
    };

    ServiceAnswer() = default;
    static ServiceAnswer nil() { return ServiceAnswer(); }
    static ServiceAnswer body(Json value);
    // A dictionary of the header fields with their names as received.
    static ServiceAnswer headerFields(Json dictionary);
    static ServiceAnswer error(NSError error);

    Kind kind() const { return kind_; }
    bool isNil() const { return kind_ == Kind::Nil; }

    // The decoded body or the header dictionary; JSON null for nil and for an error.
    const Json& value() const { return value_; }
    // The value under `key` when the answer is a dictionary; JSON null otherwise
    // (a missing key, an array, nil, an error). Never throws.
    const Json& objectForKey(std::string_view key) const;
    // A header field of a header-dictionary answer, its name compared without regard to
    // letter case ("x-auth-token" finds "X-AUTH-TOKEN"); none for other answers.
    std::optional<std::string> headerField(std::string_view name) const;
    // The failure's error; none on success.
    const std::optional<NSError>& errorValue() const { return error_; }

private:
    Kind kind_ = Kind::Nil;
    Json value_;
    std::optional<NSError> error_;
};

// The answer block: (success, answer, the request code as passed in, message). The
// message is empty on success (nil) and "连接服务器超时，请重试" on failure.
using serviceAnswerBlock =
    std::function<void(bool success, const ServiceAnswer& answer, int type, const std::string& message)>;
