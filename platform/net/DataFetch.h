#pragma once
// Blocking fetches: the caller's thread waits (in real time) for the whole answer.
// For the rare place that wants bytes at once; everything else uses HttpClient.
#include "platform/net/HttpRequest.h"

#include <optional>
#include <string>

// Sends the request and waits for its answer, at most `request.timeout` real seconds
// (then the answer has HttpErrorKind::TimedOut). Any thread; nothing touches the run loop.
HttpResponse fetchSynchronously(const HttpRequest& request);

// The bytes at `url` (http, https or file), or none when the fetch fails, times out after
// `timeout` seconds or answers with a status outside 200...299.
std::optional<NSData> dataWithContentsOfURL(const std::string& url, double timeout = 15);
