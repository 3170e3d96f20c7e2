// The numbers share codes name things by: each setting's and binding's own
// share number (settings.def, bindings.def), the numbers given up, and the
// entries of the binding lists and of the choices (share_numbers.def).
// Every one is checked when compiling: no number twice, none retired in use,
// every number below the next one accounted for, every entry listed once.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "settings/settings.h"

namespace padwright {

// How a value is written in a code.
enum class ShareForm { Switch, Number, Text, Choice, Binding };

struct DefaultChange {
    int revision;
    int share;
    std::string_view oldValue;  // as a settings file writes it (JSON)
};

const SettingDescriptor* SettingOfShareNumber(int share);
const BindingDescriptor* BindingOfShareNumber(int share);
// The form of a retired number's value; nothing when it is not retired.
std::optional<ShareForm> RetiredShareForm(int share);
// The numbers in use are below this one.
int NextShareNumber();

// The entry numbers; -1 for a text not listed.
int ButtonEntryNumber(std::string_view text);
std::string_view ButtonEntryText(int number);  // empty past the list
// A choice's entry numbers, the same way.
int ChoiceEntryNumber(const SettingDescriptor& choice, std::string_view text);
std::string_view ChoiceEntryText(const SettingDescriptor& choice, int number);

// Defaults changed since codes began, oldest first; the last revision is the
// one codes are made in now.
std::span<const DefaultChange> DefaultChanges();
int ShareRevision();

}  // namespace padwright
