// SPDX-License-Identifier: MIT
#pragma once

class QByteArray;
class QString;
class QWidget;

// Has a screen reader say a short text at once ("2026年6月"), where nothing takes the focus that
// it would read: the window's hidden status line shows it as a notification, which a reader
// speaks as it appears, once, without a role name. Costs nothing while no assistive technology
// listens; the window shows nothing of it.
void AnnounceToScreenReader(QWidget* window, const QString& text);
// The same with the text in CP932, as program code holds it.
void AnnounceToScreenReader(QWidget* window, const QByteArray& text);
