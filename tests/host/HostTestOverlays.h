#pragma once
// The test application's alerts and tips, made with the platform's alert view and
// progress overlay.
#include <functional>
#include <memory>
#include <string>

class UIView;

// An alert "提示" with the buttons "取消" (0) and "确定" (1); with a field, a secure
// text input whose text comes back with the answer.
void showTestAlert(bool withField, std::function<void(long index, const std::string& typed)> answered);
// A text-only tip over `view`, hidden after `seconds`.
void showTestTip(const std::shared_ptr<UIView>& view, const std::string& text, double seconds);
