/*
 * An RGBA value type whose four doubles run from 0 to 1 and whose alpha defaults to fully opaque.
 * The static helpers build the named colours.
 */
#pragma once
// Colours: components from 0 to 1, as the platform keeps them.
#include <memory>

struct UIColor {
    double red = 0, green = 0, blue = 0, alpha = 1;
    // Equality compares all four doubles exactly, so colours reached by different arithmetic can
    // differ by rounding.
    bool operator==(const UIColor&) const = default;

    // Only the colour channels are divided by 255. rgb255(255, 128, 0) gives red 1, green about
    // 0.502 and blue 0, and its alpha stays on the 0–1 scale.
    static UIColor rgb255(double r, double g, double b, double a = 1) { return {r / 255, g / 255, b / 255, a}; }
    static UIColor white(double w, double a = 1) { return {w, w, w, a}; }
    static UIColor redColor() { return {1, 0, 0, 1}; }
    static UIColor whiteColor() { return {1, 1, 1, 1}; }
    static UIColor blackColor() { return {0, 0, 0, 1}; }
    static UIColor clearColor() { return {0, 0, 0, 0}; }
    static UIColor lightGrayColor() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    static UIColor grayColor() { return {0.5, 0.5, 0.5, 1}; }
    static UIColor darkGrayColor() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
    static UIColor blueColor() { return {0, 0, 1, 1}; }
    // Keeps red, green and blue and replaces only alpha.
    UIColor withAlpha(double a) const { return {red, green, blue, a}; }

    // Set the current context's fill colour, stroke colour, or both.
    void setFill() const;
    void setStroke() const;
    void set() const;
};
