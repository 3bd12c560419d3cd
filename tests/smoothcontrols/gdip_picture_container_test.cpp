// Tests of the picture container's lookup and items, and of the units' start-up.
#include <gtest/gtest.h>

#include <fstream>

#include "smoothcontrols/gdip_fill.h"
#include "smoothcontrols/gdip_picture_container.h"

namespace quenvar::testing {
namespace {

// Checks lookup by name, copying between items, and the counted start and stop of the units. Load
// fills an item's picture from the test image folder, in binary mode so the bytes arrive
// unaltered. The container tests each build their own container, but the units' state is global,
// so the last test needs it stopped on entry and leaves it stopped.
void Load(TGDIPPicture& picture, const char* file) {
  std::ifstream in(std::string(QUENVAR_TEST_IMAGES) + "/" + file, std::ios::binary);
  picture.LoadFromStream(&in);
}

TEST(PictureContainerTest, FindsTheFirstItemWhoseNameMatchesInCapitals) {
  TGDIPPictureContainer container(nullptr);
  EXPECT_EQ(container.FindPicture("logo"), nullptr);  // no items
  TPictureItem* first = container.Items().Add();
  first->Name = "logo";
  Load(first->Picture(), "pattern.png");
  TPictureItem* second = container.Items().Add();
  // Equal to the first name once capitalised, so lookups must stop at the earlier item.
  second->Name = "LOGO";
  TPictureItem* accented = container.Items().Add();
  accented->Name = "ñu";
  EXPECT_EQ(container.FindPicture("LOGO"), &first->Picture());
  EXPECT_EQ(container.FindPicture("Logo"), &first->Picture());
  // Only a to z change case: other letters must match as they are.
  EXPECT_EQ(container.FindPicture("ÑU"), nullptr);
  // The u is capitalised on both sides and the ñ is compared unchanged, so this matches.
  EXPECT_EQ(container.FindPicture("ñU"), &accented->Picture());
  EXPECT_EQ(container.FindPicture("logo2"), nullptr);
  EXPECT_EQ(container.Items().Owner(), &container);
}

TEST(PictureContainerTest, VersionIsFixed) {
  TGDIPPictureContainer container(nullptr);
  // The setter accepts the call but has no effect.
  container.SetVersion("2.0.0.0");
  EXPECT_EQ(container.Version(), "1.0.0.0");
}

TEST(PictureContainerTest, AssignedItemOwnsACopyOfThePicture) {
  TGDIPPictureContainer container(nullptr);
  TPictureItem* a = container.Items().Add();
  a->Name = "a";
  a->Tag = 7;
  Load(a->Picture(), "pattern.png");
  TPictureItem* b = container.Items().Add();
  b->Assign(a);
  EXPECT_EQ(b->Name, "a");
  EXPECT_EQ(b->Tag, 7);
  EXPECT_EQ(b->Picture().Data(), a->Picture().Data());
  // Reloading the source must not reach the copy.
  Load(a->Picture(), "pattern.bmp");
  EXPECT_NE(b->Picture().Data(), a->Picture().Data());
  EXPECT_EQ(b->Picture().Width(), 6);
  TGDIPFill fill;
  EXPECT_THROW(b->Assign(&fill), EInvalidCast);
}

TEST(SmoothControlUnitsTest, StartOnceAndStopWithTheLast) {
  EXPECT_EQ(FillClipboardFormat(), 0u);
  {
    SmoothControlUnits outer;
    const unsigned format = FillClipboardFormat();
    // Windows gives registered clipboard formats numbers from 0xC000 upwards.
    EXPECT_GE(format, 0xC000u);
    {
      SmoothControlUnits inner;
      EXPECT_EQ(FillClipboardFormat(), format);
    }
    // The inner object's end must not stop units that the outer one still holds.
    EXPECT_EQ(FillClipboardFormat(), format);
  }
  EXPECT_EQ(FillClipboardFormat(), 0u);
  StopSmoothControlUnits();  // one too many: nothing to undo
  EXPECT_EQ(FillClipboardFormat(), 0u);
}

}  // namespace
}  // namespace quenvar::testing
