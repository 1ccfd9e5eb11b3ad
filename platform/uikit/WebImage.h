#pragma once
// Remote images for image views and buttons (the platform's web-image additions): the
// placeholder shows at once, the image replaces it when the shared RemoteImageLoader has
// it, and a new request for the same view (or the same button state) cancels the one
// before. A view that is gone by then is left alone and its completion is not called.
#include "platform/foundation/NSURL.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/uikit/UIKitTypes.h"

#include <functional>
#include <memory>
#include <optional>

class UIButton;
class UIImageView;

// The image (none when it failed) and the error (none on success), and the address.
using SDWebImageCompletionBlock =
    std::function<void(std::shared_ptr<UIImage> image, const ImageLoadError& error, const std::optional<NSURL>& url)>;

// An absent address leaves the placeholder and reports a failure.
void sd_setImageWithURL(UIImageView* view, const std::optional<NSURL>& url,
    std::shared_ptr<UIImage> placeholder = nullptr, SDWebImageCompletionBlock completion = {});
void sd_cancelCurrentImageLoad(UIImageView* view);

void sd_setImageWithURL(UIButton* button, const std::optional<NSURL>& url, UIControlState state,
    std::shared_ptr<UIImage> placeholder = nullptr, SDWebImageCompletionBlock completion = {});
void sd_setBackgroundImageWithURL(UIButton* button, const std::optional<NSURL>& url, UIControlState state,
    std::shared_ptr<UIImage> placeholder = nullptr, SDWebImageCompletionBlock completion = {});
void sd_cancelImageLoadForState(UIButton* button, UIControlState state);
void sd_cancelBackgroundImageLoadForState(UIButton* button, UIControlState state);
