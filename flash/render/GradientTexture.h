#pragma once
// Gradient fills as textures. Qt's own gradient brushes rebuild their colour
// table whenever more gradients are in use than Qt keeps (a few dozen), which
// costs a lot per shape in films with many gradients. Here each gradient is
// turned once into a small picture in gradient space, covering the part of
// gradient space the shape reaches, and drawn as a texture brush mapped by the
// gradient's matrix. Spread and interpolation are worked out while the picture
// is made.
#include <QBrush>
#include <QRectF>

#include "flash/render/ColorXform.h"
#include "flash/swf/Records.h"

namespace flash::render {

// A brush for a gradient fill of a shape whose fill path has `shapeBounds`
// (shape coordinates). Linear gradients want no smoothing between texels;
// radial ones are drawn with it.
QBrush GradientTextureBrush(const swf::FillStyle& style, const ColorXform& color, const QRectF& shapeBounds);

}  // namespace flash::render
