// What every screenshot program under an X server does: refuse to run anywhere else, and wait
// until a window is really on the screen before grabbing it.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace under_x {

// False, with the reason on standard error, off an X server: a screenshot there shows nothing.
inline bool OnXServer()
{
    if (QGuiApplication::platformName() == "xcb") return true;
    std::fprintf(stderr, "not an X server: %s\n", qPrintable(QGuiApplication::platformName()));
    return false;
}

// Waits until `w` is exposed, at most ten seconds.
inline void WaitExposed(QWidget* w)
{
    QElapsedTimer waited;
    waited.start();
    while ((!w->windowHandle() || !w->windowHandle()->isExposed()) && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace under_x
