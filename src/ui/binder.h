// The page controls bound to the settings by name, as KDE's
// KConfigDialogManager binds widgets: the page builder registers each control
// under its setting's or binding's name as it makes it, the control's user
// signals go to the window's edit actions, and refresh() redraws every
// registered control from the settings. The binder also answers the controls'
// hints: fixed ones of labels and pictures, and the model's, which some
// controls show only once the pointer has passed over them.
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "settings/model.h"
#include "settings/settings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace padwright {

class Lamp;
class PictureButton;
class StepSpinBox;
struct ControllerPicture;

// What the player's edits ask of the window, by the descriptor's name.
struct EditActions {
    std::function<void(std::string_view name)> clickSwitch;
    std::function<void(Logo logo)> clickLogo;
    std::function<void(std::string_view name, int direction)> stepNumber;
    std::function<void(std::string_view name, const std::string& text)> setText;
    std::function<void(std::string_view name, const std::string& entry)> pickChoice;
    std::function<void(std::string_view name, int index)> pickBinding;
    // A name field lost the focus: its typing ends its undo step.
    std::function<void()> endTyping;
};

class Binder : public QObject {
    Q_OBJECT

public:
    explicit Binder(EditActions actions);

    // A setting's control, by the setting's kind: a switch's lamp, a number's
    // box, a script-name line, the saver type's list.
    void bind(Lamp* lamp, const SettingDescriptor& d);
    void bind(StepSpinBox* box, const SettingDescriptor& d);
    void bind(QLineEdit* edit, const SettingDescriptor& d);
    void bind(QComboBox* box, const SettingDescriptor& d);
    void bind(QComboBox* box, const BindingDescriptor& d);
    // A controller picture: clicks its logo, shows its hint.
    void bindPicture(PictureButton* button, const ControllerPicture& picture);
    // A row's label: shows the hint of the control it names.
    void bindLabel(QLabel* label, std::string_view controlName);

    // The control of a setting or binding; null while its page is not built.
    QWidget* control(std::string_view name) const;

    // Redraws every registered control from `s`.
    void refresh(const Settings& s);

    // The hint a control shows now ("" when none).
    QString hintText(const QWidget* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Names a setting's control and watches it for its hint.
    void addSetting(QWidget* control, const SettingDescriptor& d);
    void watchHints(QWidget* control);

    EditActions actions_;
    HintState hints_;

    struct LampView {
        Lamp* lamp;
        bool Settings::*member;
    };
    struct NumberView {
        StepSpinBox* box;
        Number Settings::*member;
    };
    struct TextView {
        QLineEdit* edit;
        std::string Settings::*member;
    };
    struct ChoiceView {
        QComboBox* box;
        std::string Settings::*member;
    };
    struct BindingView {
        QComboBox* box;
        const BindingDescriptor* descriptor;
        QStringList shown;  // the entries the list holds
    };
    std::vector<LampView> lamps_;
    std::vector<NumberView> numbers_;
    std::vector<TextView> texts_;
    std::vector<ChoiceView> choices_;
    std::vector<BindingView> bindings_;
    // Each family's entries at the last redraw: lists showing them are left
    // alone.
    QStringList familyEntries_[2];
    std::unordered_map<std::string_view, QWidget*> byName_;

    // Hints fixed to a control (labels, pictures); the model decides the
    // hints of the controls in modelHints_.
    QHash<const QObject*, QString> fixedHints_;
    QSet<const QObject*> modelHints_;
};

}  // namespace padwright
