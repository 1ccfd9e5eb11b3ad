#pragma once
// The gift-ticket requests as the ticket screens send them: which list request (code and
// path) fits the current log-in state, the tickets of a list answer, the path that
// deletes a ticket, and the refusal text of an action answer.
#include "src/core/ServiceRequest.h"

#include "platform/foundation/JsonFwd.h"

#include <functional>
#include <optional>
#include <string>

class UIViewController;

namespace TicketRequests {

using ListRequest = ServiceRequest;

// The configuration's log-in flag; missing counts as logged out.
bool isLoggedIn();
// The device identifier stored under "uduuid"; empty when none is stored.
std::string deviceIdentifier();

// Usable tickets (code 7): by account when logged in, else by the device identifier.
ListRequest usableTickets();
// Expired and used tickets: code 8 by account when logged in, else code 9 by device.
ListRequest unusableTickets();

// The tickets of a list answer: its "content" when that is an array holding at least one
// ticket, else an empty array (a missing, null or malformed "content" is no list).
Json ticketsOf(const ServiceAnswer& answer);

// The ticket's identifier as a 64-bit integer: an integral number, or a text of decimal
// digits (an optional "-" before them); none for anything else (missing, null, a
// fraction, a text with other characters, a value beyond 64 bits).
std::optional<std::int64_t> ticketIdentifier(const Json& ticket);
// The path of the delete request (code 10) with the identifier written in decimal in
// full; none when the ticket has no usable identifier, so that nothing is sent.
std::optional<std::string> deletePath(const Json& ticket);

// The server's refusal of an action by the "message" rule (MessageAnswer); none when the
// answer is a yes or says neither.
std::optional<std::string> refusalOf(const ServiceAnswer& answer);

}  // namespace TicketRequests
