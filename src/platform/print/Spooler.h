// The print spooler as the system calls it: the installed printers, a printer's settings and
// capabilities, and printer device contexts whose pages become one print job each. The
// printers are the destinations of the CUPS server the process is pointed at (CUPS_SERVER or
// the client configuration); without libcups or a server there are none and every call fails.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/win/commdlg/CommDlg.h"

using HPRINTER = HANDLE;
using ABORTPROC = BOOL (*)(HDC, int);

// ---- the printers ------------------------------------------------------------------------------

constexpr DWORD PRINTER_ENUM_DEFAULT = 0x00000001;
constexpr DWORD PRINTER_ENUM_LOCAL = 0x00000002;
constexpr DWORD PRINTER_ENUM_CONNECTIONS = 0x00000004;

constexpr DWORD PRINTER_ATTRIBUTE_DEFAULT = 0x00000004;
constexpr DWORD PRINTER_ATTRIBUTE_LOCAL = 0x00000040;

struct PRINTER_INFO_4W {
  LPWSTR pPrinterName;
  LPWSTR pServerName;
  DWORD Attributes;
};

struct PRINTER_INFO_2W {
  LPWSTR pServerName;
  LPWSTR pPrinterName;
  LPWSTR pShareName;
  LPWSTR pPortName;    // where the spooler reaches the printer: its URI without credentials
  LPWSTR pDriverName;  // the printer's make and model
  LPWSTR pComment;
  LPWSTR pLocation;
  DEVMODEW* pDevMode;
  LPWSTR pSepFile;
  LPWSTR pPrintProcessor;
  LPWSTR pDatatype;
  LPWSTR pParameters;
  void* pSecurityDescriptor;
  DWORD Attributes;
  DWORD Priority;
  DWORD DefaultPriority;
  DWORD StartTime;
  DWORD UntilTime;
  DWORD Status;
  DWORD cJobs;
  DWORD AveragePPM;
};

// Levels 4 and 2. With a buffer too small (or null) the call fails with
// ERROR_INSUFFICIENT_BUFFER and `needed` holds the bytes wanted; the texts live in the buffer.
BOOL EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
                   DWORD* returned);
BOOL OpenPrinterW(LPCWSTR name, HPRINTER* printer, void* defaults);
BOOL GetPrinterW(HPRINTER printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed);
BOOL ClosePrinter(HPRINTER printer);

// ---- settings and capabilities -----------------------------------------------------------------

constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_DEFAULTSOURCE = 0x00000200;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_COLOR = 0x00000800;
constexpr DWORD DM_YRESOLUTION = 0x00002000;

constexpr SHORT DMORIENT_PORTRAIT = 1;
constexpr SHORT DMORIENT_LANDSCAPE = 2;
constexpr SHORT DMCOLOR_MONOCHROME = 1;
constexpr SHORT DMCOLOR_COLOR = 2;
constexpr SHORT DMPAPER_LETTER = 1;
constexpr SHORT DMPAPER_LEGAL = 5;
constexpr SHORT DMPAPER_A3 = 8;
constexpr SHORT DMPAPER_A4 = 9;
constexpr SHORT DMPAPER_A5 = 11;
constexpr SHORT DMPAPER_USER = 256;
constexpr SHORT DMBIN_AUTO = 7;

constexpr DWORD DM_OUT_BUFFER = 2;
constexpr DWORD DM_IN_BUFFER = 8;

// Mode 0 answers the bytes of the printer's DEVMODEW; DM_OUT_BUFFER writes the printer's
// defaults, merged with the valid fields (dmFields) of `in` under DM_IN_BUFFER, a value the
// printer does not offer keeping its default. IDOK (1), or a negative value on failure.
LONG DocumentPropertiesW(HWND window, HPRINTER printer, LPWSTR deviceName, DEVMODEW* out, DEVMODEW* in,
                         DWORD mode);

constexpr WORD DC_PAPERS = 2;           // WORD paper ids
constexpr WORD DC_PAPERSIZE = 3;        // POINT sizes in tenths of a millimetre
constexpr WORD DC_BINS = 6;             // WORD bin ids
constexpr WORD DC_BINNAMES = 12;        // 24-character slots
constexpr WORD DC_ENUMRESOLUTIONS = 13; // pairs of LONG dots per inch
constexpr WORD DC_PAPERNAMES = 16;      // 64-character slots

// The count of entries (written to `output` when it is not null), or -1.
int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output, const DEVMODEW* devMode);

// ---- printer device contexts and jobs ----------------------------------------------------------

// A printer's context: pages of the paper chosen by `devMode` (the printer's default for fields
// it leaves unset) at its resolution; the printable area starts at (0, 0). Null for an
// unknown printer. The driver and port names are not needed.
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* devMode);

struct DOCINFOW {
  int cbSize;
  LPCWSTR lpszDocName;
  LPCWSTR lpszOutput;
  LPCWSTR lpszDatatype;
  DWORD fwType;
};

constexpr int SP_ERROR = -1;

// Called after each page and while the job is sent; returning FALSE ends the job as aborted.
int SetAbortProc(HDC hdc, ABORTPROC proc);
// The job's number at the spooler, or SP_ERROR. The name is cut to the spooler's limit and
// loses its control characters.
int StartDocW(HDC hdc, const DOCINFOW* info);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
// Sends the pages to the spooler: above 0 when the job was taken, SP_ERROR when it failed
// (the job is then cancelled).
int EndDoc(HDC hdc);
// Cancels the job at the spooler; nothing of it is printed.
int AbortDoc(HDC hdc);
