// The pictures of the toolbar's buttons: a standard icon where the style has one, else the
// button's short word painted small enough to fit the 27 by 18 picture.
#pragma once

#include <QIcon>
#include <QString>

// The word a toolbar image without a standard icon shows, whole ("C++ class").
QString ButtonLabel(const QString& image);
// The picture for a toolbar image key, made once and kept.
QIcon ToolbarIcon(const QString& image);
