// The one-shot conversions of the converter library, bound by name by its callers. Each runs
// the converter's whole sequence and answers 0, or the ExceptionCode that stopped it. Arguments
// 1 to 5 are the status: a user value and the four callbacks (each may be null).
#pragma once

#include <cstdio>

#include "converter/CPagewrightStatusImpl.h"

extern "C" {

PAGEWRIGHT_EXPORT int PAGEWRIGHT_PublishWholeDocument(
    void* user, Pagewright::ReportPageCallback page, Pagewright::ReportProgressCallback progress,
    Pagewright::ReportMessageCallback message, Pagewright::ReportStatusCallback status, const char16_t* outputFolder,
    const char16_t* sourcePath, const char16_t* title, const char16_t* outputFile, const char16_t* fileFormat,
    int notRead, bool createTextDump, bool compressDLFiles, int* pageCount);

PAGEWRIGHT_EXPORT int PAGEWRIGHT_PublishWholeDocumentInMemory(
    void* user, Pagewright::ReportPageCallback page, Pagewright::ReportProgressCallback progress,
    Pagewright::ReportMessageCallback message, Pagewright::ReportStatusCallback status, const char16_t* outputFolder,
    const char16_t* sourceName, FILE* source, const char16_t* title, const char16_t* outputFile,
    const char16_t* fileFormat, int notRead, bool createTextDump, bool compressDLFiles, int* pageCount);

// Publishes the page (from 0) alone, for delivery page by page.
PAGEWRIGHT_EXPORT int PAGEWRIGHT_PublishDocumentByPage(
    void* user, Pagewright::ReportPageCallback page, Pagewright::ReportProgressCallback progress,
    Pagewright::ReportMessageCallback message, Pagewright::ReportStatusCallback status, const char16_t* outputFolder,
    const char16_t* sourcePath, const char16_t* title, const char16_t* outputFile, const char16_t* fileFormat,
    int notRead, bool createTextDump, bool compressDLFiles, int* pageCount, int pageIndex);

// The sources' pages one after the other from firstPage on (negative: 0); the page table grows
// to minimumPageCount. More than one source publishes every page, one source page firstPage.
PAGEWRIGHT_EXPORT int PAGEWRIGHT_PublishMultiSourceDocument(
    void* user, Pagewright::ReportPageCallback page, Pagewright::ReportProgressCallback progress,
    Pagewright::ReportMessageCallback message, Pagewright::ReportStatusCallback status, const char16_t* outputFolder,
    int sourceCount, const char16_t* const* sourcePaths, int firstPage, const char16_t* notReadText,
    const char16_t* outputFile, int notRead, bool createTextDump, bool compressDLFiles, int minimumPageCount);
}
