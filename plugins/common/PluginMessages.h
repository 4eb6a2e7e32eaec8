#pragma once
// Messages both plug-ins show to the user.

// Shown when the host lacks the callback that delivers image data.
void showHostVersionAlert();
