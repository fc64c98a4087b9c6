#include "platform/WinApp.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include "core/Text.h"

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp(const char8_t* appTitle) : m_appTitle(appTitle) {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    InitInstance();
    return 0;
}

void CWinApp::AddIconResource(int id, std::initializer_list<const char* const*> pictures) {
    m_iconPictures[id] = pictures;
}

void CWinApp::AddIconFiles(int id, std::initializer_list<const char*> paths) {
    m_iconFiles[id] = paths;
}

QIcon CWinApp::LoadIcon(int id) const {
    // Built once: the About dialog's icon asks on every paint.
    if (const auto built = m_icons.find(id); built != m_icons.end()) {
        return built->second;
    }
    QIcon& icon = m_icons[id];
    const auto found = m_iconPictures.find(id);
    if (found != m_iconPictures.end()) {
        for (const char* const* picture : found->second) {
            icon.addPixmap(QPixmap(picture));
        }
    }
    const auto files = m_iconFiles.find(id);
    if (files != m_iconFiles.end()) {
        for (const char* path : files->second) {
            // Read as the suffix names it: left to guess, Qt loads every image plugin (the SVG
            // module with them) to ask each about the file, before the first window shows.
            const QString file = QString::fromLatin1(path);
            QImageReader reader(file, QFileInfo(file).suffix().toLatin1());
            reader.setAutoDetectImageFormat(false);
            icon.addPixmap(QPixmap::fromImage(reader.read()));
        }
    }
    return icon;
}

QByteArray CWinApp::AppTitle() const {
    return mb(m_appTitle);
}

CWinApp* AfxGetApp() {
    return g_app;
}
