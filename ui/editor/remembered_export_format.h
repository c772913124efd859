#pragma once

#include "export_format.h"

// The format and rate last chosen in the Save to Wav dialog, kept in the
// user's settings. 16-bit WAV at 44,100 Hz until a choice was made, and when
// the stored one is not a format or rate Quor offers.
quor::ExportFormat rememberedExportFormat();
void rememberExportFormat(const quor::ExportFormat &format);
