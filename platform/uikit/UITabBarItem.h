/*
 * Holds what one tab shows in a tab bar: a title, an image, an optional selected image and a badge
 * string, plus an integer tag. Each setter of a shown value stores the value first and then runs
 * the one change callback, so the listener already reads the new value. setTag runs no callback.
 * With no callback set, changes are only stored.
 */
#pragma once
// UITabBarItem: what a tab shows in the tab bar: title, image and selected image.
#include "platform/graphics/UIImage.h"

#include <functional>
#include <memory>
#include <string>

class UITabBarItem {
public:
    UITabBarItem() = default;
    UITabBarItem(std::string title, std::shared_ptr<UIImage> image, std::shared_ptr<UIImage> selectedImage)
        : title_(std::move(title)), image_(std::move(image)), selectedImage_(std::move(selectedImage))
    {
    }

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title)
    {
        title_ = title;
        changed();
    }
    const std::shared_ptr<UIImage>& image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image)
    {
        image_ = std::move(image);
        changed();
    }
    // None: the image, tinted.
    const std::shared_ptr<UIImage>& selectedImage() const { return selectedImage_; }
    void setSelectedImage(std::shared_ptr<UIImage> image)
    {
        selectedImage_ = std::move(image);
        changed();
    }
    const std::string& badgeValue() const { return badgeValue_; }
    void setBadgeValue(const std::string& value)
    {
        badgeValue_ = value;
        changed();
    }
    long tag() const { return tag_; }
    // Changing the tag never runs the change callback, unlike the other setters.
    void setTag(long tag) { tag_ = tag; }

    // The tab bar that shows this item listens for changes.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    // An empty std::function is skipped, so setters are harmless before any bar listens.
    void changed()
    {
        if (onChange_)
            onChange_();
    }

    std::string title_;
    std::shared_ptr<UIImage> image_;
    std::shared_ptr<UIImage> selectedImage_;
    std::string badgeValue_;
    long tag_ = 0;
    std::function<void()> onChange_;
};
