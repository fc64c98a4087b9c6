// SPDX-License-Identifier: MIT
// The floor of a command-line task's process start: a program that links Qt Core alone, makes its
// application object, looks at the current folder as every task does, and ends.

#include <QCoreApplication>
#include <QDir>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return QDir::current().exists() ? 0 : 1;
}
