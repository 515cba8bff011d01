import QtQuick
import QtWebView

// The contract's web view: shows the HTML it is given against the service's base address and
// reports once whether the page could be drawn.
WebView {
    id: view
    objectName: "contractWebView"
    Accessible.role: Accessible.Document
    Accessible.name: "Thông tin hợp đồng"

    signal rendered(bool succeeded)

    function show(html, baseUrl) { loadHtml(html, baseUrl) }

    onLoadingChanged: (request) => {
        if (request.status === WebView.LoadSucceededStatus) view.rendered(true)
        else if (request.status === WebView.LoadFailedStatus) view.rendered(false)
    }
}
