#pragma once
// Reads a selection (CLIPBOARD or PRIMARY) through a connection to the X server of its own:
// its formats, its text, one format's bytes or every content format, incremental (INCR)
// transfers included, keeping no more than a given number of bytes: a copy of any size costs
// no more memory than that. It waits for the owner, so it runs off the main thread (any
// thread; one call per thread at a time). An owner that does not answer costs one wait of
// `patience` per call, whatever the number of formats asked for.
#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace vesk::x11 {

enum class SelectionName { clipboard, primary };

// What the owner sent of a text. `answered` is false when the owner let `patience` pass (or the
// X server could not be reached): nothing could be read. An answered selection without text,
// or without an owner, has no `text`.
struct SelectionText {
  std::optional<std::string> text;
  bool answered = true;
};

// The text offered (UTF8_STRING or text/plain;charset=utf-8, else Latin-1 STRING; only a
// format the owner lists in TARGETS, when it answers that), its first `maxBytes` bytes at most,
// never ending inside a character. The owner has `patience` in all to answer the requests
// (TARGETS and each format), and `patience` again for each further chunk of a transfer under
// way; `stop` ends the read as unanswered. The rest of a longer transfer is taken and dropped,
// so the owner finishes as it expects.
SelectionText readSelectionText(SelectionName selection, std::size_t maxBytes, std::chrono::milliseconds patience,
                                std::stop_token stop);

// One format of the selection and its bytes: one byte more than the `maxBytes` asked for
// means that there were more, and the rest was dropped.
struct SelectionBytes {
  std::string format;
  std::string bytes;

  bool operator==(const SelectionBytes&) const = default;
};

// The first of `formats` (target names, in the order wanted) that the owner of the CLIPBOARD
// lists in TARGETS and sends; when it refuses TARGETS, the first of them alone is asked for.
// Nothing when none comes, or as readSelectionText says.
std::optional<SelectionBytes> readClipboardFormat(const std::vector<std::string>& formats, std::size_t maxBytes,
                                                  std::chrono::milliseconds patience, std::stop_token stop);

// The target names the owner of the CLIPBOARD lists in TARGETS, in its order; empty when the
// clipboard has no owner; nothing when the owner does not answer within `patience`.
std::optional<std::vector<std::string>> readClipboardTargets(std::chrono::milliseconds patience, std::stop_token stop);

// Every content format of the CLIPBOARD, in the order the owner lists them: the text once, as
// "text/plain" in UTF-8 (X11's other names of the text, which a new owner offers again from
// it, are left out), and every other target but the bookkeeping ones (TARGETS, MULTIPLE,
// TIMESTAMP, SAVE_TARGETS and the like) under its own name. Formats that would take the bytes
// kept past `maxBytes` in all are left out, and so are those the owner refuses.
// `complete` is false when the owner let `patience` pass before it had answered every
// request (TARGETS included): `formats` then holds what came before, none when it never
// answered; an empty clipboard is complete and has none.
struct SelectionContent {
  std::vector<SelectionBytes> formats;
  bool complete = true;
};
SelectionContent readClipboardContent(std::size_t maxBytes, std::chrono::milliseconds patience, std::stop_token stop);

}  // namespace vesk::x11
