#pragma once
#include <QString>
#include <functional>

namespace ekyc {

// Short messages in a sheet rising from the bottom of the screen. The sheet is an overlay on the
// navigator; its automatic close pops the navigator's top entry while a toast is still showing.
class ToastHelper {
public:
    static void show(const QString &message, bool error = false, int timeoutMs = 3000);
    static void showError(const QString &message);
    static void showErrorWithCallback(std::function<void()> callback);

    static bool isShowing();
    static void resetForTest();

    static inline const QString tooManyAttempts =
        QStringLiteral("Quý khách thực hiện quá số lần cho phép, vui lòng thực hiện lại.");
};

} // namespace ekyc
