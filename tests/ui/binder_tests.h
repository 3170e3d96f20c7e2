#pragma once

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "ui/binder.h"
#include "ui/page_builder.h"
#include "ui/picture_cache.h"

namespace padwright {

// The page builder and the binder on their own, without the window: every
// control registered by name, user signals reaching the actions by name,
// redraws of every kind of control.
class BinderTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everySettingAndBindingHasItsControl();
    void userEditsReachTheActionsByName();
    void refreshDrawsEveryKindOfControl();
    void everyControlIsSpokenByItsLabel();
    void pageButtonsCallTheirActions();

private:
    QWidget* page(Page page) const;

    QTemporaryDir cacheFolder_;
    QStringList calls_;  // the actions called, in words
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<Binder> binder_;
    std::unique_ptr<PageBuilder> builder_;
    std::unique_ptr<QWidget> host_;
};

}  // namespace padwright
