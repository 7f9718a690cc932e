// SPDX-License-Identifier: MIT
// What a drawing description puts at one point of the square, worked out exactly: a Painter that
// follows every call for a single point, blending each fill's colour there over what lies beneath
// as a painter would, and noting how near the point lies to any shape's edge (where anti-aliasing
// blends and no exact colour is owed). Front ends' pictures are checked against it, pixel centre
// by pixel centre, away from the edges.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "drawing.h"

namespace plimo::test_support {

class DrawnPoint final : public drawing::Painter {
 public:
  // Red, green and blue from 0 to 255.
  using Rgb = std::array<double, 3>;

  DrawnPoint(double x, double y) : x_(x), y_(y) {}

  // The colour there, over nothing (transparent) at the start, and its alpha from 0 to 1.
  Rgb colour() const {
    if (alpha_ == 0.0) return {0.0, 0.0, 0.0};
    return {colour_[0] / alpha_, colour_[1] / alpha_, colour_[2] / alpha_};
  }
  double alpha() const { return alpha_; }
  // How far the point lies from the nearest edge of any shape drawn, in the square's units.
  double edge() const { return edge_; }

  void FillRect(double x, double y, double width, double height,
                const drawing::Fill& fill) override {
    const double dx = std::max({x - x_, 0.0, x_ - (x + width)});
    const double dy = std::max({y - y_, 0.0, y_ - (y + height)});
    const bool inside = dx == 0.0 && dy == 0.0;
    const double edge =
        inside ? std::min({x_ - x, x + width - x_, y_ - y, y + height - y_}) : std::hypot(dx, dy);
    Shape(inside, edge, fill);
  }

  void FillDisc(drawing::Point centre, double radius, const drawing::Fill& fill) override {
    const double r = std::hypot(x_ - centre.x, y_ - centre.y);
    Shape(r <= radius, std::abs(r - radius), fill);
  }

  void FillRing(drawing::Point centre, double inner, double outer,
                const drawing::Fill& fill) override {
    const double r = std::hypot(x_ - centre.x, y_ - centre.y);
    Shape(r >= inner && r <= outer, std::min(std::abs(r - inner), std::abs(r - outer)), fill);
  }

  void ClipToDisc(drawing::Point centre, double radius) override {
    clipped_ = true;
    const double r = std::hypot(x_ - centre.x, y_ - centre.y);
    clip_inside_ = r <= radius;
    clip_edge_ = std::abs(r - radius);
  }

  void EndClip() override { clipped_ = false; }

 private:
  // The fill's colour at the point, with its alpha from 0 to 1.
  std::array<double, 4> ColourAt(const drawing::Fill& fill) const {
    double t = 0.0;
    switch (fill.kind) {
      case drawing::Fill::Kind::Solid:
        break;
      case drawing::Fill::Kind::Linear: {
        const double ax = fill.to.x - fill.from.x, ay = fill.to.y - fill.from.y;
        t = ((x_ - fill.from.x) * ax + (y_ - fill.from.y) * ay) / (ax * ax + ay * ay);
        break;
      }
      case drawing::Fill::Kind::Radial:
        t = std::hypot(x_ - fill.centre.x, y_ - fill.centre.y) / fill.radius;
        break;
    }
    const auto channels = [](const drawing::Colour& c) {
      return std::array<double, 4>{double(c.red), double(c.green), double(c.blue), c.alpha / 255.0};
    };
    if (fill.stops.empty()) return {0.0, 0.0, 0.0, 0.0};
    if (t <= fill.stops.front().offset) return channels(fill.stops.front().colour);
    for (std::size_t i = 1; i < fill.stops.size(); ++i) {
      const drawing::Stop& before = fill.stops[i - 1];
      const drawing::Stop& after = fill.stops[i];
      if (t > after.offset) continue;
      const double span = after.offset - before.offset;
      const double f = span > 0.0 ? (t - before.offset) / span : 1.0;
      const auto a = channels(before.colour), b = channels(after.colour);
      return {a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, a[2] + (b[2] - a[2]) * f,
              a[3] + (b[3] - a[3]) * f};
    }
    return channels(fill.stops.back().colour);
  }

  void Shape(bool inside, double edge, const drawing::Fill& fill) {
    if (clipped_) {
      edge = std::min(edge, clip_edge_);
      inside = inside && clip_inside_;
    }
    // A shape whose edge passes near the point blends there, inside or out.
    edge_ = std::min(edge_, edge);
    if (!inside) return;
    const auto source = ColourAt(fill);
    for (std::size_t c = 0; c < 3; ++c)
      colour_[c] = source[c] * source[3] + colour_[c] * (1.0 - source[3]);
    alpha_ = source[3] + alpha_ * (1.0 - source[3]);
  }

  double x_;
  double y_;
  Rgb colour_{0.0, 0.0, 0.0};  // premultiplied by alpha_
  double alpha_ = 0.0;
  double edge_ = std::numeric_limits<double>::infinity();
  bool clipped_ = false;
  bool clip_inside_ = true;
  double clip_edge_ = std::numeric_limits<double>::infinity();
};

}  // namespace plimo::test_support
