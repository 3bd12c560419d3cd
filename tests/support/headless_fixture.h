// Test support: a headless application per test. A dialog the test did not
// expect, or an expected one that never came, fails the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_user.h"
#include "platform/headless/headless_widgetset.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/registry.h"

namespace quenvar::testing {

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FormatSettings().DecimalSeparator = '.';
    RegistryStore::Instance().SetFile("");
    app = std::make_unique<TApplication>(&ws);
    app->Title = "Quenvar";
  }

  void TearDown() override {
    EXPECT_TRUE(ws.Failures().empty()) << ::testing::PrintToString(ws.Failures());
    EXPECT_TRUE(ws.Leftovers().empty()) << "dialogs expected but not shown: "
                                        << ::testing::PrintToString(ws.Leftovers());
    app.reset();
  }

  headless::HeadlessWidgetset ws;
  std::unique_ptr<TApplication> app;
  using User = headless::HeadlessUser;
};

}  // namespace quenvar::testing
