#include <QApplication>

#include "app/CalendarApp.h"
#include "platform/Startup.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PrepareApplication(application);
    return theApp.Run();
}
