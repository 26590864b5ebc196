/*
 * Downloads the start page archive, unpacks it in the temporary folder and swaps the result in for
 * the page folder. PrepareDownload reads the settings into a request, and RunDownload works from
 * that request alone, which lets it run on another thread. Each stage must succeed before the next
 * begins, and ReplacePageFolder, the last one, is the first to touch the page being shown. The
 * archive and folder names are fixed, so two runs must not overlap.
 */
#include "app/startpage/StartPageDownload.h"

#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXFileSystem.h"
#include "platform/core/ZipArchive.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <log4cpp/Category.hh>

namespace fs = std::filesystem;

namespace startpage {
namespace {

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("gui");
}

// Errors are passed over, and a path that does not exist is not one, so callers need not check
// first.
void Remove(const std::string& path)
{
    std::error_code ec;
    fs::remove_all(path, ec);
}

// Takes off trailing slashes but keeps a lone one: "/tmp/Startpage//" becomes "/tmp/Startpage",
// and "/" stays.
std::string Trimmed(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Puts the unpacked copy in the page folder's place; the old page folder
// stays until the new one is complete and in place.
bool ReplacePageFolder(const std::string& unpacked)
{
    const std::string page = PageFolder();
    const std::string fresh = page + ".new";
    const std::string old = page + ".old";
    // Leftovers of an interrupted run would mix into the copy, or stop the rename below, which
    // cannot replace a folder that has content.
    Remove(fresh);
    Remove(old);
    // Copied rather than renamed, since the temporary folder may be on another file system, which
    // a rename cannot cross. The renames that follow stay within one parent folder.
    if (!QXFileSystem::CopyFolder(unpacked, fresh + "/", "*.*")) {
        Log().warn("The start page could not be copied into place");
        Remove(fresh);
        return false;
    }
    std::error_code ec;
    const bool hadPage = fs::exists(page, ec);
    if (hadPage) {
        fs::rename(page, old, ec);
        if (ec) {
            Log().warn("The start page folder could not be replaced: " + ec.message());
            Remove(fresh);
            return false;
        }
    }
    fs::rename(fresh, page, ec);
    if (ec) {
        Log().warn("The start page folder could not be replaced: " + ec.message());
        // The page's place is empty at this point, so the old folder can be moved straight back.
        if (hadPage)
            fs::rename(old, page, ec);
        Remove(fresh);
        return false;
    }
    Remove(old);
    return true;
}

} // namespace

// The name is appended as it is, so the temporary folder's path must end in a slash.
std::string ArchivePath()
{
    return QXFileSystem::GetTempFolder() + "startpage.zip";
}

std::string UnpackFolder()
{
    return QXFileSystem::GetTempFolder() + "Startpage";
}

// Creates the folder when it is missing, so asking for the path has a side effect and the folder
// may be empty.
std::string PageFolder()
{
    const std::string folder = QXFileSystem::GetSystemDataFolder() + "Startpage";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

// Looks at the disk on each call, so the answer can change from the resource folder's page to the
// page folder's once a refresh has succeeded.
std::string ShownPagePath()
{
    const std::string own = PageFolder() + "/work_sklite.html";
    std::error_code ec;
    if (fs::exists(own, ec))
        return own;
    return QXFileSystem::GetSystemResourceFolder() + "Startpage/work_sklite.html";
}

CAsnycHttp MakeClient(const UrlParts& url, CGlobalSet& settings)
{
    const bool https = url.service == UrlParts::kHttps;
    std::string proxy;
    int access = CAsnycHttp::kAccessDirect;
    if (settings.IsUseProxy()) {
        // The part before "=" follows the scheme of the address, while the proxy itself is reached
        // by http either way.
        proxy = std::string(https ? "https=http://" : "http=http://") + settings.GetProxyAddr() + ":" +
                std::to_string(settings.GetProxyPort());
        access = CAsnycHttp::kAccessProxy;
    }
    return CAsnycHttp(url.server, https, url.port, 5000, 60000, 60000, access, proxy, settings.GetProxyUserName(),
                      settings.GetProxyPswd());
}

std::optional<DownloadRequest> PrepareDownload(CGlobalSet& settings)
{
    const std::string address = settings.GetStartpageUrl();
    // An empty address means no refresh is wanted and is not logged; an unusable one is.
    if (address.empty())
        return std::nullopt;
    UrlParts url;
    if (!ParseUrl(address, url) || url.service == UrlParts::kOther) {
        Log().warn("The start page address is not an http or https address");
        return std::nullopt;
    }
    return DownloadRequest{url, MakeClient(url, settings)};
}

bool DownloadStartPage()
{
    std::optional<DownloadRequest> request = PrepareDownload(*CGlobalSet::Instance());
    return request && RunDownload(*request);
}

bool RunDownload(DownloadRequest& request, const std::atomic<bool>* cancel)
{
    const UrlParts& url = request.url;
    CAsnycHttp& http = request.http;
    // The flag is looked at by the transfer alone; once the archive is received, unpacking and
    // replacing run to their end.
    http.SetCancel(cancel);

    const std::string archive = ArchivePath();
    const std::string unpack = UnpackFolder();
    std::error_code ec;
    fs::create_directories(QXFileSystem::GetTempFolder(), ec);
    Remove(archive);
    bool received = false;
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        received = out && http.GetData(out, url.object, "");
        // Closing writes out what is still buffered, so a full disk may show only now; that is why
        // fail is asked after it. It also releases the file before the archive is opened.
        out.close();
        received = received && !out.fail();
    }
    if (!received) {
        Log().warn("The start page could not be downloaded: " + http.GetError());
        Remove(archive);
        return false;
    }

    // A folder left by an earlier run must not mix into this copy.
    Remove(unpack);
    fs::create_directories(unpack, ec);
    platform::ZipArchive zip;
    platform::ZipExtractReport report;
    if (zip.open(archive))
        report = zip.extractAll(unpack);
    else
        report.error = zip.error();
    zip.close();
    Remove(archive);
    // A skipped entry is logged but does not end the run by itself; report.ok decides that.
    for (const platform::ZipSkippedEntry& skipped : report.skipped)
        Log().warn("A start page archive entry was skipped: " + skipped.name + " (" + skipped.reason + ")");
    if (!report.ok) {
        Log().warn("The start page archive could not be read: " + report.error);
        Remove(unpack);
        return false;
    }
    const bool replaced = ReplacePageFolder(Trimmed(unpack) + "/");
    Remove(unpack);
    return replaced;
}

} // namespace startpage
