/*
 * Shows the host-version alert through the platform message box.
 */
#include "common/PluginMessages.h"

#include "platform/PlatformAlert.h"

void showHostVersionAlert() {
  platformShowMessage("Mireval standard", "This plug-in requires host interface 3.0 or later functionality.");
}
