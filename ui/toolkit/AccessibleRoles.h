#pragma once

namespace zonivo {

// Makes assistive tools see the program's windows as windows named by their
// caption, and its link label as a link that can be pressed; Qt would show
// them as a plain pane and a static label. Installed once, with the first
// window or link; later calls do nothing.
void InstallAccessibleRoles();

}  // namespace zonivo
