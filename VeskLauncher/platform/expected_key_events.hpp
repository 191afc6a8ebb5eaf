#pragma once
// The key events this program posted itself and has not seen come back yet. The poster adds
// each event before it sends it, and says which X client it sends them from; the keyboard
// watcher asks consume() for each event of that client's in the order the server handled them,
// so no wait on any thread can make an event of ours look like the user's. One press may mark
// where a hold of the typed keys began, for the watcher to report in its place, and a key given
// back that the watcher could not see when it was typed goes as the user's. Our events
// come back in the order posted: an entry that a later event of ours passes over was lost on
// the way (the server drops the release of a key that is not down) and goes with it. Any
// thread: the key poster's clock adds the keys it gives back from a thread of its own, and the
// X11 watcher asks from its reader's.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace vesk {

class ExpectedKeyEvents {
 public:
  // Entries kept at most. A poster with no watcher (the expander off) adds entries no one
  // takes: past this the oldest go. Far more than one typed expansion posts.
  static constexpr std::size_t limit = 4096;

  // What an event a watcher sees is.
  enum class Seen {
    typed,      // not one of ours: the user's or another program's
    posted,     // one of the keys this program posted
    holdBegan,  // the press that marks where a hold of the typed keys began
    // A key this program posted for one the user typed that the watcher did not see: its
    // watcher reports it as typed, here, where it reaches the window.
    givenBack
  };

  // The X client the keys are posted from: the resource-id base of the poster's connection (as
  // the RECORD extension names a client); 0 until the poster has one.
  void postFrom(std::uint32_t client) { client_ = client; }
  std::uint32_t poster() const { return client_; }

  // `keycode` is the X keycode; `press` false for the release.
  void expect(std::uint32_t keycode, bool press);
  // The press of `keycode` marks the start of a hold (its release is an ordinary expect()).
  void expectHoldMark(std::uint32_t keycode);
  // An event posted for the user's own, one the watcher has not seen.
  void expectGivenBack(std::uint32_t keycode, bool press);
  // What this event is; an expected one uses up its entry and those before it.
  Seen consume(std::uint32_t keycode, bool press);
  std::size_t pending();

 private:
  struct Entry {
    std::uint32_t keycode;
    bool press;
    Seen seen = Seen::posted;
  };
  void add(Entry entry);

  std::atomic<std::uint32_t> client_ = 0;
  std::mutex mutex_;
  std::deque<Entry> entries_;  // oldest first
};

}  // namespace vesk
