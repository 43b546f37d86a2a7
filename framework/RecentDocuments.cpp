// GLib's headers come first: Qt's keyword macros would change them.
#include <gio/gio.h>
#include <glib.h>

#include "RecentDocuments.h"

#include "CWinApp.h"

#include <QCoreApplication>
#include <memory>

namespace {
// The test override for the privacy lookup; it is empty by default, so the desktop setting
// decides.
std::function<bool()>& policyOverride() {
    static std::function<bool()> allowed;
    return allowed;
}

// A deleter that adapts a GLib free function to unique_ptr, so every early return in
// AfxAnnounceRecentDocument frees what was allocated.
template <class T, void (*Free)(T*)> struct GFree {
    void operator()(T* p) const { Free(p); }
};
using Bookmarks = std::unique_ptr<GBookmarkFile, GFree<GBookmarkFile, g_bookmark_file_free>>;
// Wraps g_free in a function taking gchar* so it matches the deleter's function-pointer parameter.
void freeChars(gchar* p) {
    g_free(p);
}
using GChars = std::unique_ptr<gchar, GFree<gchar, freeChars>>;
void freeError(GError* e) {
    g_error_free(e);
}
using GErrorPtr = std::unique_ptr<GError, GFree<GError, freeError>>;
} // namespace

void AfxAnnounceRecentDocument(const QString& absolutePath) {
    const QByteArray path = absolutePath.toUtf8();
    GError* rawError = nullptr;
    // A path GLib cannot turn into a file URI, such as a relative one, ends the call without
    // touching the list; uriError frees the error.
    GChars uri(g_filename_to_uri(path.constData(), nullptr, &rawError));
    GErrorPtr uriError(rawError);
    if (!uri) {
        return;
    }
    // The list lives in the XDG user data directory.
    GChars listFile(g_build_filename(g_get_user_data_dir(), "recently-used.xbel", nullptr));
    Bookmarks bookmarks(g_bookmark_file_new());
    rawError = nullptr;
    if (!g_bookmark_file_load_from_file(bookmarks.get(), listFile.get(), &rawError)) {
        GErrorPtr loadError(rawError);
        // A list that exists but does not parse belongs to the desktop: leave it as it is.
        if (!loadError || !g_error_matches(loadError.get(), G_FILE_ERROR, G_FILE_ERROR_NOENT)) {
            return;
        }
        GChars folder(g_path_get_dirname(listFile.get()));
        g_mkdir_with_parents(folder.get(), 0700);
    }
    // The desktop-file id names the application in the list; without one, Qt's application name
    // stands in, and the exec entry also falls back to that id when no executable path is known.
    QString appId = AfxGetAppUserModelID();
    if (appId.isEmpty()) {
        appId = QCoreApplication::applicationName();
    }
    const QByteArray app = appId.toUtf8();
    const QByteArray exec =
        (QCoreApplication::applicationFilePath().isEmpty() ? appId : QCoreApplication::applicationFilePath())
            .toUtf8();
    gboolean uncertain = FALSE;
    // The type is guessed from the file name alone, with no data passed in, so the file is not
    // read; a guess with no MIME type is stored as application/octet-stream.
    GChars contentType(g_content_type_guess(path.constData(), nullptr, 0, &uncertain));
    GChars mimeType(contentType ? g_content_type_get_mime_type(contentType.get()) : nullptr);
    g_bookmark_file_set_mime_type(bookmarks.get(), uri.get(),
                                  mimeType ? mimeType.get() : "application/octet-stream");
    // For a URI already registered to this application, GLib raises the count and refreshes the
    // timestamp instead of adding a duplicate.
    g_bookmark_file_add_application(bookmarks.get(), uri.get(), app.constData(), exec.constData());
    // g_bookmark_file_to_file writes a temporary file and renames it, so a crash cannot leave half a list.
    g_bookmark_file_to_file(bookmarks.get(), listFile.get(), nullptr);
}

// The override wins; otherwise the GNOME privacy key decides. A missing schema source, schema or
// key counts as allowed, so desktops without the setting still record files.
bool AfxRecentDocumentsAllowed() {
    if (policyOverride()) {
        return policyOverride()();
    }
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) {
        return true;
    }
    // The schema is checked first because g_settings_new aborts the process on a schema that is
    // not installed.
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, "org.gnome.desktop.privacy", TRUE);
    if (!schema) {
        return true;
    }
    const bool hasKey = g_settings_schema_has_key(schema, "remember-recent-files");
    g_settings_schema_unref(schema);
    if (!hasKey) {
        return true;
    }
    GSettings* settings = g_settings_new("org.gnome.desktop.privacy");
    const bool remember = g_settings_get_boolean(settings, "remember-recent-files");
    g_object_unref(settings);
    return remember;
}

void AfxSetRecentDocumentsPolicy(std::function<bool()> allowed) {
    policyOverride() = std::move(allowed);
}
