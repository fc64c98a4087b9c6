// SPDX-License-Identifier: MIT
#include "platform/WinApp.h"

#include "core/Text.h"
#include "platform/AppIconEngine.h"

namespace {

// Keeps the application object within reach of AfxGetApp() and serves its icons by ID. The
// constructor registers the object, and the destructor clears the pointer only if it still names
// that object. Pictures and files must be added before the first LoadIcon for their ID, because
// the icon built then is kept and returned from there on.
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
    // Built once, its pictures decoded when first drawn: the About dialog asks on every paint.
    if (const auto built = m_icons.find(id); built != m_icons.end()) {
        return built->second;
    }
    const auto pictures = m_iconPictures.find(id);
    const auto files = m_iconFiles.find(id);
    QIcon& icon = m_icons[id];
    // The QIcon owns the engine. An ID with nothing registered gets an engine with two empty
    // lists, and is kept as well.
    icon = QIcon(new AppIconEngine(
        pictures != m_iconPictures.end() ? pictures->second : std::vector<const char* const*>(),
        files != m_iconFiles.end() ? files->second : std::vector<const char*>()));
    return icon;
}

QByteArray CWinApp::AppTitle() const {
    return mb(m_appTitle);
}

CWinApp* AfxGetApp() {
    return g_app;
}
