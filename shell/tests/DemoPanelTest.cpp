// The demo switch is a whole argument of its own, in any case, and never the
// start-hidden switch's text.

#include <gtest/gtest.h>

#include "shell/AudioMainForm.h"
#include "shell/DemoPanel.h"

namespace tonvex::shell {
namespace {

TEST(DemoSwitch, IsAWholeArgumentInAnyCase) {
  const struct {
    std::vector<std::u16string> Arguments;
    bool Demo;
  } cases[] = {
      {{u"/demo"}, true},
      {{u"/DEMO"}, true},
      {{u"-start", u"/Demo"}, true},
      {{}, false},
      {{u"-start"}, false},
      {{u"/demonstration"}, false},
      {{u"demo"}, false},
      {{u"x/demo"}, false},
  };
  for (const auto& c : cases) {
    std::u16string joined;
    for (const auto& a : c.Arguments) joined += a + u" ";
    EXPECT_EQ(HasDemoSwitch(c.Arguments), c.Demo) << std::string(joined.begin(), joined.end());
  }
  EXPECT_EQ(kDemoSwitch.find(kStartHiddenSwitch), std::u16string_view::npos);
}

}  // namespace
}  // namespace tonvex::shell
