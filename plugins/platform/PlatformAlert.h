#pragma once
// Messages a plug-in shows to the user. The plug-ins carry no window system:
// the text goes to the host's standard error, tagged with the caption.

void platformShowMessage(const char* caption, const char* text);
