// What the window and the page both show in words and colours: the caption,
// the banner's title, the picture buttons under the first page and the font
// families, defined once here.
#pragma once

#include <array>
#include <string_view>

namespace padwright {

inline constexpr char kWindowCaption[] = "Vurn Padwright Vantorix Edition v1.00";
inline constexpr char kBannerTitle[] = "VURN PADWRIGHT  \u00b7  VANTORIX EDITION";

// The families the window's text asks for, first found first.
inline constexpr std::array<std::string_view, 4> kFontFamilies = {"DejaVu Sans", "Segoe UI", "Arial", "Helvetica"};

// The five picture buttons under the first page, in ButtonPicture's order.
struct PictureButtonLook {
    std::string_view object;
    unsigned char red, green, blue;
    std::string_view title;
    std::string_view subtitle;
};
inline constexpr std::array<PictureButtonLook, 5> kPictureButtons = {{
    {"btnDonate", 200, 50, 90, "DONATE", "Support The Project"},
    {"btnGenerate", 30, 160, 80, "GENERATE", "Script To Clipboard"},
    {"btnYoutube", 200, 90, 30, "VIDEOS", "Watch The Tutorials"},
    {"btnManualP", 40, 110, 210, "GUIDE", "Open The Manual"},
    {"btnManual", 120, 70, 200, "WEB GUIDE", "Online Guide Folder"},
}};

}  // namespace padwright
