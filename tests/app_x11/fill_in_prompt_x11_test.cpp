// The fill-in prompt under a real X server: a window manager's close request reports
// nothing, once.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "ui/fill_in/fill_in_prompt.hpp"
#include "x_test_client.hpp"

namespace vesk {
namespace {

using testing::spinUntil;

TEST(FillInPromptX11, AWindowManagerCloseRequestReportsNothingOnce) {
  std::vector<std::optional<FillValues>> reports;
  FillInPrompt prompt("Signature", {{"Name", ""}},
                      [&](std::optional<FillValues> values) { reports.push_back(values); });
  prompt.show();
  ASSERT_TRUE(spinUntil([&] { return prompt.window()->isVisible() && prompt.view()->field("Name")->hasFocus(); }));

  testing::XTestClient manager;
  // The message a window manager sends to ask a window to close: type WM_PROTOCOLS, 32-bit data,
  // WM_DELETE_WINDOW first and a timestamp second.
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = prompt.window()->winId();
  close.xclient.message_type = manager.atom("WM_PROTOCOLS");
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(manager.atom("WM_DELETE_WINDOW"));
  close.xclient.data.l[1] = CurrentTime;
  // Sent twice, so a prompt that reported for each request would leave two entries. With an empty
  // event mask the server delivers the event to the client that created the window.
  for (int i = 0; i < 2; ++i) XSendEvent(manager.display(), prompt.window()->winId(), False, NoEventMask, &close);
  XSync(manager.display(), False);

  ASSERT_TRUE(spinUntil([&] { return !reports.empty(); }));
  // The wait above ends at the first report; these 200 ms of event loop give a second one time to
  // arrive before the count is checked.
  testing::spinFor(std::chrono::milliseconds(200));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0]);
  EXPECT_FALSE(prompt.window()->isVisible());
}

}  // namespace
}  // namespace vesk
