/*
 * Saves each kind of clipboard record to a JSON file and loads it back, expecting an equal value.
 */
#include <gtest/gtest.h>

#include "content/clipboard_history.hpp"
#include "content/clipboard_item.hpp"
#include "content/clipboard_settings.hpp"
#include "foundation/json_file_store.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

// Loading goes through a second store object, so the value has to come from the file and not from
// anything the first one holds. If nothing loads, a default value is returned; for records that
// are themselves defaults, only the check in here would notice.
template <class T>
T roundTrip(const T& value) {
  testing::TempFolder folder;
  JSONFileStore<T>("record.json", folder.path()).save(value);
  auto loaded = JSONFileStore<T>("record.json", folder.path()).load();
  EXPECT_TRUE(loaded.has_value());
  return loaded.value_or(T{});
}

TEST(ClipboardRoundTrip, EveryRecordLoadsBackEqualThroughANewStore) {
  const ClipboardItem image{"0F8E3A52-9C1B-4D7E-A6F0-2B4C6D8E0A13",
                            ClipboardKind::image,
                            "Image 1280×720",
                            "0F8E3A52.png",
                            "Screenshot",
                            "org.gnome.Screenshot.desktop",
                            Date{1740821400},
                            true};
  // Mixes quotes, a backslash, control characters, CR LF and U+2028 to exercise JSON escaping, and
  // a date before 1970, whose seconds are negative.
  const ClipboardItem text{"5B7D9F11-3A2C-4E6F-8091-A2B3C4D5E6F7",
                           ClipboardKind::code,
                           "caf\u00E9 \"quoted\" \\ a/b\n\ttab\r\n\u2028end",
                           {},
                           {},
                           {},
                           Date{-86400},
                           false};
  EXPECT_EQ(roundTrip(image), image);
  EXPECT_EQ(roundTrip(text), text);

  // Unsorted on purpose: the stored order must survive as it is.
  ClipboardHistory history;
  history.items = {text, image};
  EXPECT_EQ(roundTrip(history), history);
  EXPECT_EQ(roundTrip(ClipboardHistory{}), ClipboardHistory{});

  EXPECT_EQ(roundTrip(ClipboardSettings{}), ClipboardSettings{});
  // Every field differs from its default, because a key lost on saving would read back as the
  // default and go unnoticed otherwise.
  const ClipboardSettings custom{false, 7, false, false, {"org.keepassxc.KeePassXC.desktop"}, 1000};
  EXPECT_EQ(roundTrip(custom), custom);
}

}  // namespace
}  // namespace vesk
