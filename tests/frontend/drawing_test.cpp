// SPDX-License-Identifier: MIT
// Tests that every drawing description keeps the painter's contract each front end relies on:
// shapes within the square, gradients with ordered stops, clips ended before the next begins and
// by the end; that the cursor and the turn mark are bars alone; and, worked out at single points,
// that each picture shows its ring, its ball and pips or its hollow or hole where they belong.
#include "drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "drawn_point.h"

namespace plimo::drawing {
namespace {

// Notes every breach of the contract, and which calls were made.
class ContractCheck final : public Painter {
 public:
  std::vector<std::string> breaches;
  int rects = 0;
  int curves = 0;

  void FillRect(double x, double y, double width, double height, const Fill& fill) override {
    ++rects;
    Within(x, y, x + width, y + height, "rectangle");
    CheckFill(fill);
  }
  void FillDisc(Point centre, double radius, const Fill& fill) override {
    ++curves;
    Within(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, "disc");
    CheckFill(fill);
  }
  void FillRing(Point centre, double inner, double outer, const Fill& fill) override {
    ++curves;
    if (!(inner > 0.0 && inner < outer)) breaches.push_back("ring radii out of order");
    Within(centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer, "ring");
    CheckFill(fill);
  }
  void ClipToDisc(Point, double) override {
    if (clipped_) breaches.push_back("clip begun inside a clip");
    clipped_ = true;
  }
  void EndClip() override {
    if (!clipped_) breaches.push_back("clip ended with none begun");
    clipped_ = false;
  }
  void Finish() {
    if (clipped_) breaches.push_back("clip left open");
  }

 private:
  void Within(double left, double top, double right, double bottom, const char* what) {
    if (left < 0.0 || top < 0.0 || right > 50.0 || bottom > 50.0)
      breaches.push_back(std::string(what) + " beyond the square");
  }
  void CheckFill(const Fill& fill) {
    if (fill.stops.empty()) breaches.push_back("a fill with no colour");
    for (std::size_t i = 1; i < fill.stops.size(); ++i) {
      if (fill.stops[i].offset < fill.stops[i - 1].offset) breaches.push_back("stops out of order");
    }
    if (fill.kind == Fill::Kind::Radial && fill.radius <= 0.0) breaches.push_back("radius 0");
  }
  bool clipped_ = false;
};

ContractCheck Checked(const std::function<void(Painter&)>& draw) {
  ContractCheck check;
  draw(check);
  check.Finish();
  return check;
}

TEST(Drawing, EveryDescriptionKeepsThePaintersContract) {
  for (const PictureFacts& facts : kPictureFacts) {
    const ContractCheck check = Checked([&](Painter& p) { DrawPicture(facts.picture, p); });
    EXPECT_EQ(check.breaches, std::vector<std::string>{}) << facts.name;
    EXPECT_GT(check.curves, 0) << facts.name;
  }
  EXPECT_EQ(Checked([](Painter& p) { DrawIcon(p); }).breaches, std::vector<std::string>{});
  // The cursor and the turn mark are bars alone, so further marks of that kind can join them.
  for (const auto& draw :
       {std::function<void(Painter&)>(DrawCursor), std::function<void(Painter&)>(DrawTurnMark)}) {
    const ContractCheck check = Checked(draw);
    EXPECT_EQ(check.breaches, std::vector<std::string>{});
    EXPECT_EQ(check.curves, 0);
    EXPECT_GT(check.rects, 0);
  }
}

// The colour a picture's description puts at a point, and its brightest channel.
test_support::DrawnPoint At(Picture picture, double x, double y) {
  test_support::DrawnPoint point(x, y);
  DrawPicture(picture, point);
  return point;
}
double Brightest(const test_support::DrawnPoint& point) {
  return std::max({point.colour()[0], point.colour()[1], point.colour()[2]});
}

TEST(Drawing, EachPictureShowsWhatItHoldsWhereItBelongs) {
  // The places a pip may take, laid out as on a die, and which of them each player's pawn uses.
  const std::array<Point, 5> places = {
      {{25, 25}, {19.5, 19.5}, {30.5, 19.5}, {19.5, 30.5}, {30.5, 30.5}}};
  const auto pips = [](Player player) -> std::array<bool, 5> {
    switch (player) {
      case Player::Green:
        return {true, false, false, false, false};
      case Player::Blue:
        return {false, true, false, false, true};
      case Player::Purple:
        return {true, true, false, false, true};
      case Player::Red:
        return {false, true, true, true, true};
    }
    return {};
  };
  for (const PictureFacts& facts : kPictureFacts) {
    SCOPED_TRACE(std::string(facts.name));
    // Black corners; a lit ring away from the notches, darker lower left; the notch dark.
    EXPECT_EQ(Brightest(At(facts.picture, 3.0, 3.0)), 0.0);
    EXPECT_GT(Brightest(At(facts.picture, 41.0, 9.0)), 60.0);
    EXPECT_GT(Brightest(At(facts.picture, 41.0, 9.0)), Brightest(At(facts.picture, 9.0, 41.0)));
    EXPECT_LT(Brightest(At(facts.picture, 25.0, 2.5)), 15.0);
    if (facts.player) {
      // The player's pips black on the ball, and the ball bright at every other place.
      for (std::size_t i = 0; i < places.size(); ++i) {
        const double brightest = Brightest(At(facts.picture, places[i].x, places[i].y));
        if (pips(*facts.player)[i]) {
          EXPECT_EQ(brightest, 0.0) << "pip " << i;
        } else {
          EXPECT_GT(brightest, 150.0) << "ball at " << i;
        }
      }
    } else if (facts.picture == Picture::Hole) {
      // A flat olive disc, parted from the ring by a dark circle.
      const auto middle = At(facts.picture, 25.0, 25.0).colour();
      EXPECT_EQ(middle, (test_support::DrawnPoint::Rgb{148, 148, 0}));
      EXPECT_EQ(At(facts.picture, 25.0 + 14.0, 25.0).colour(), middle);
      EXPECT_EQ(Brightest(At(facts.picture, 25.0, 25.0 - 19.2)), 0.0);
    } else {
      // A hollow dark above and grey below, a white glint in the middle, crossed in the ring's
      // colour, grey for a landing cell and olive for an empty one.
      EXPECT_LT(Brightest(At(facts.picture, 17.0, 12.0)), 50.0);
      EXPECT_GT(Brightest(At(facts.picture, 17.0, 38.0)), 90.0);
      EXPECT_EQ(Brightest(At(facts.picture, 25.0, 25.0)), 255.0);
      const auto cross = At(facts.picture, 25.0, 12.0).colour();
      EXPECT_GT(cross[1], 90.0);
      EXPECT_EQ(cross[2] > 90.0, facts.picture == Picture::Landing);
    }
  }
}

}  // namespace
}  // namespace plimo::drawing
