/*
 * Each entry point cancels the owner's earlier load, shows the placeholder, then starts a
 * RemoteImageLoader load under the same owner key. The loader's callback holds the view weakly, so
 * a finished load only reaches a view that still lives. An image view is its own owner key, and a
 * button gets one key per state and kind from buttonKey.
 */
#include "platform/uikit/WebImage.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"

namespace {

// Loads are cancelled per owner: an image view is one owner; a button is one owner per
// state and kind (image or background), keyed by distinct addresses inside the button.
RemoteImageLoader::OwnerKey buttonKey(const UIButton* button, UIControlState state, bool background)
{
    const char* base = static_cast<const char*>(static_cast<const void*>(button));
    // The +1 keeps these keys apart from the button's own address. The mask keeps the state in
    // 0..7 and a background adds 8, so image keys fall 1..8 past the base and background keys
    // 9..16. Example: state bits 2 with background gives base+11.
    return base + 1 + (flagBits(state) & 0x7) + (background ? 8 : 0);
}

ImageLoadError missingAddress()
{
    ImageLoadError error;
    error.kind = HttpErrorKind::Other;
    error.message = "no image address";
    return error;
}

// Starts the load for `owner`; `apply` puts the image on the view when it still lives.
template <class View>
void load(const std::shared_ptr<View>& view, RemoteImageLoader::OwnerKey owner, const std::optional<NSURL>& url,
    std::function<void(View&, std::shared_ptr<UIImage>)> apply, SDWebImageCompletionBlock completion)
{
    auto& loader = RemoteImageLoader::shared();
    // The cancel comes before the address check, so an earlier load can no longer replace the
    // placeholder even when the new address is missing.
    loader.cancel(owner);
    // An empty absolute string counts as no address, and the completion gets no image and the
    // missing-address error.
    if (!url || url->absoluteString().empty()) {
        if (completion)
            completion(nullptr, missingAddress(), url);
        return;
    }
    // Holding the view weakly means a pending load never keeps it alive, and once it is gone
    // neither apply nor completion runs.
    std::weak_ptr<View> weak = view;
    loader.load(url->absoluteString(), owner,
        [weak, apply, completion, url](std::shared_ptr<UIImage> image, const ImageLoadError& error) {
            auto alive = weak.lock();
            if (!alive)
                return;
            // On a failure the image is null, so the placeholder stays while the completion still
            // gets the error.
            if (image)
                apply(*alive, image);
            if (completion)
                completion(image, error, url);
        });
}

template <class View>
std::shared_ptr<View> owned(View* view)
{
    // shared_from_this requires the view to be owned by a shared_ptr, and the static cast narrows
    // the base's pointer back to View.
    return std::static_pointer_cast<View>(view->shared_from_this());
}

}  // namespace

void sd_setImageWithURL(UIImageView* view, const std::optional<NSURL>& url, std::shared_ptr<UIImage> placeholder,
    SDWebImageCompletionBlock completion)
{
    if (!view)
        return;
    // The pointer itself serves as the owner key, and cancelling before setting the placeholder
    // keeps an older callback from overwriting it.
    RemoteImageLoader::shared().cancel(view);
    view->setImage(std::move(placeholder));
    load<UIImageView>(
        owned(view), view, url,
        [](UIImageView& v, std::shared_ptr<UIImage> image) {
            v.setImage(std::move(image));
            // This asks for a layout pass now that the view holds a different image.
            v.setNeedsLayout();
        },
        std::move(completion));
}

void sd_cancelCurrentImageLoad(UIImageView* view)
{
    if (view)
        RemoteImageLoader::shared().cancel(view);
}

void sd_setImageWithURL(UIButton* button, const std::optional<NSURL>& url, UIControlState state,
    std::shared_ptr<UIImage> placeholder, SDWebImageCompletionBlock completion)
{
    if (!button)
        return;
    RemoteImageLoader::shared().cancel(buttonKey(button, state, false));
    button->setImage(std::move(placeholder), state);
    load<UIButton>(
        owned(button), buttonKey(button, state, false), url,
        [state](UIButton& b, std::shared_ptr<UIImage> image) { b.setImage(std::move(image), state); },
        std::move(completion));
}

void sd_setBackgroundImageWithURL(UIButton* button, const std::optional<NSURL>& url, UIControlState state,
    std::shared_ptr<UIImage> placeholder, SDWebImageCompletionBlock completion)
{
    if (!button)
        return;
    RemoteImageLoader::shared().cancel(buttonKey(button, state, true));
    button->setBackgroundImage(std::move(placeholder), state);
    load<UIButton>(
        owned(button), buttonKey(button, state, true), url,
        [state](UIButton& b, std::shared_ptr<UIImage> image) { b.setBackgroundImage(std::move(image), state); },
        std::move(completion));
}

void sd_cancelImageLoadForState(UIButton* button, UIControlState state)
{
    // It uses the same key as sd_setImageWithURL, so only that state's image load stops and a
    // background load for the state runs on.
    if (button)
        RemoteImageLoader::shared().cancel(buttonKey(button, state, false));
}

void sd_cancelBackgroundImageLoadForState(UIButton* button, UIControlState state)
{
    if (button)
        RemoteImageLoader::shared().cancel(buttonKey(button, state, true));
}
