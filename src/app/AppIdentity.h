#pragma once
// Who the game is to the desktop. One application id names the desktop file, the AppStream data,
// the icon and the window class; every window of the game carries its icon.
#include <QIcon>
#include <QString>

namespace qingwu::AppIdentity {

// The reverse-DNS application id ("com.qingwuzhi.qingwu").
QString applicationId();
// The game's icon, drawn from the SVG at every size the desktop asks for (16 to 256 pixels).
QIcon icon();
// Gives the running application its id (application name, and so the X11 window class; desktop
// file name, and so the Wayland app id), its version and its icon for every window. Call it
// right after QApplication is made, before the first window.
void apply();
// The same in two steps: the names before the first window, the icon (six pictures to decode)
// once that window is painted; the desktop shows the icon as soon as it is set.
void applyNames();
void applyIcon();

}  // namespace qingwu::AppIdentity
