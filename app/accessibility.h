#pragma once

// Gives the main window's own controls the interfaces a screen reader needs
// (Qt's accessibility factory): the window as one frame without its layout
// panes, the chart as a chart, the spring image as a graphic, the group box as
// a named grouping, the equation panel as static text. Installing it a second
// time does nothing.
namespace vlnoska {

void InstallAccessibleInterfaces();

} // namespace vlnoska
