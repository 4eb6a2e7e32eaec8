// Makes the image tools' compiled-in icons available (with the widget
// library's theme description); safe to call any number of times.
#pragma once

void initViewsResources();
