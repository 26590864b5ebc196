#pragma once
// Refreshing the local copy of the start page: the archive at the start-page
// address of the global settings is downloaded to the temporary folder,
// unpacked there (entries that would land outside the unpacking folder are
// skipped and logged), and its content then replaces the page folder whole.
// The page folder is replaced only once the new copy is complete: any
// failure (no or bad address, a failed transfer, an archive that does not
// read, a copy that fails) answers false and leaves the page folder as it
// was, with the archive and the unpacking folder removed.
//
// Folders (QXFileSystem): archive temp/startpage.zip, unpacking folder
// temp/Startpage, page folder data/Startpage (the per-user data folder,
// which is writable).
#include <atomic>
#include <optional>
#include <string>

#include "outside/basekit/CAsnycHttp.h"

class CGlobalSet;

namespace startpage {

std::string ArchivePath();
std::string UnpackFolder();
std::string PageFolder();
// The page folder's "work_sklite.html", or, when it has none, the one of the
// resource folder.
std::string ShownPagePath();

// The HTTP client for an address: time-outs 5000/60000/60000 ms; with the
// use-proxy flag the proxy text "https=http://%s:%d" (https) or
// "http=http://%s:%d" and access type 3, else no proxy and access type 1;
// the proxy user and password are passed in both cases.
CAsnycHttp MakeClient(const UrlParts& url, CGlobalSet& settings);

// A download as the settings name it, made on the GUI thread (the settings'
// readers are that thread's); nothing when there is no http or https address.
struct DownloadRequest {
    UrlParts url;
    CAsnycHttp http;
};
std::optional<DownloadRequest> PrepareDownload(CGlobalSet& settings);
// The transfer and the replacement; may run on a worker thread. A set cancel
// flag ends the transfer soon, with false.
bool RunDownload(DownloadRequest& request, const std::atomic<bool>* cancel = nullptr);

// Both in turn.
bool DownloadStartPage();

} // namespace startpage
