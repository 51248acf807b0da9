#pragma once
// A Windows icon file (.ico) of several sizes, each image stored as PNG, as
// Windows reads them since Vista: a six-byte header, a sixteen-byte entry per
// image, then the images.

#include <QByteArray>
#include <QImage>
#include <QList>

namespace kwaro::tools {

// Empty where an image is larger than 256 pixels, which the format cannot
// say, or cannot be written as PNG.
QByteArray IcoFile(const QList<QImage> &images);

}  // namespace kwaro::tools
