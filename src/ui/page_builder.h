// Builds a page's widgets from the layout tables: the title band, the
// navigation row, the panels with their labels and controls, the credits and
// the picture buttons. It only builds: each setting's and binding's control is
// handed to the binder as it is made, and the buttons call the window's
// actions.
#pragma once

#include <functional>
#include <string_view>

#include "settings/settings.h"

class QLabel;
class QWidget;

namespace padwright {

class Binder;
class PictureCache;
struct PanelPlacement;

inline constexpr int kTitleBandHeight = 42;

// What the buttons of the pages do, besides editing the settings.
struct PageActions {
    std::function<void(int index)> showPage;
    std::function<void()> showPreview;
    std::function<void()> showTryIt;
    // The picture buttons of the first page.
    std::function<void()> donate;
    std::function<void()> generate;
    std::function<void()> videos;
    std::function<void()> localGuide;
    std::function<void()> webGuide;
};

class PageBuilder {
public:
    // The title band's buttons start at `bandButtonsLeft`, right of the
    // window's own tools over the band; the title keeps clear of the last
    // `bandRightReserve` pixels, where the profile strip stands.
    PageBuilder(Binder& binder, PictureCache& pictures, PageActions actions, int bandButtonsLeft,
                int bandRightReserve);

    // The whole page, a child of `parent` named by PageName().
    QWidget* buildPage(Page page, QWidget* parent);

    // Its parts; a setting's or binding's control is registered with the
    // binder under its name.
    QWidget* buildNavigationRow(int current, QWidget* parent);
    QWidget* buildBandTools(QWidget* parent);
    QWidget* buildPanel(Page page, const PanelPlacement& placement, QWidget* parent);
    QWidget* buildCredits(QWidget* parent);
    QWidget* buildPictureButtons(QWidget* parent);
    QWidget* makeSettingControl(const SettingDescriptor& d, QWidget* parent);
    QWidget* makeBindingControl(const BindingDescriptor& d, QWidget* parent);
    QLabel* makeLabel(std::string_view text, std::string_view controlName, QWidget* parent);

private:
    Binder& binder_;
    PictureCache& pictures_;
    PageActions actions_;
    int bandButtonsLeft_;
    int bandRightReserve_;
    int bindingBoxWidth_ = 0;  // of every binding list, measured once
};

}  // namespace padwright
