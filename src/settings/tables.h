// Where the tables are read from: settings.def, bindings.def and
// share_numbers.def. The test of share-number stability builds the decoder
// against scratch copies with rows added.
#pragma once

#ifndef PADWRIGHT_SETTINGS_TABLE
#define PADWRIGHT_SETTINGS_TABLE "settings/settings.def"
#endif
#ifndef PADWRIGHT_BINDINGS_TABLE
#define PADWRIGHT_BINDINGS_TABLE "settings/bindings.def"
#endif
#ifndef PADWRIGHT_SHARE_TABLE
#define PADWRIGHT_SHARE_TABLE "settings/share_numbers.def"
#endif
