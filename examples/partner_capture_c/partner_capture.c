/* A native host in plain C opening the partner ID capture: it starts the module, configures it on
 * "/capture_front_id", answers "init_channel" with the partner service's address and tokens, and
 * reads the two "close_capture" hand-overs (the front, then the back), printing what it received.
 * Its answer "true" to the back's hand-over ends the capture (the module returns to its blank
 * start) and the host ends the module's loop with ekyc_quit.
 * With EKYC_CLOSE_AFTER_FRONT set, the host answers "true" to the front's hand-over instead: the
 * module closes its view, which the host learns from its view-closed handler and from ekyc_run
 * returning EKYC_RUN_VIEW_CLOSED.
 *
 * The partner settings come from the environment, never from the command line (which other users
 * of the machine can read): EKYC_PARTNER_URL, EKYC_PARTNER_TOKEN_KEY, EKYC_PARTNER_CSRF_TOKEN.
 * Usage: partner_capture_c [SETTINGS.json]   (build settings for the module, e.g. a sandbox's)
 * With EKYC_VIEW_HIDDEN set, the module's view stays hidden (a host that presents it its own way). */
#include "ekyc_host.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct host_state {
    ekyc_module *module;
    char partner_json[1024];
    int captures;       /* "close_capture" calls received */
    int front_seen;     /* the front's hand-over named its screen */
    int back_seen;      /* the back's hand-over named its screen and both photos */
    int finished;
    int view_closed;    /* the module told the host that its view closed */
    int accepted;       /* the configuration: 1 accepted, -1 refused */
    int close_after_front;
} host_state;

/* A value that can go into a JSON string as it is: no quote, backslash or control character. */
static int plain_json_text(const char *text)
{
    for (const unsigned char *c = (const unsigned char *)text; *c; ++c)
        if (*c == '"' || *c == '\\' || *c < 0x20) return 0;
    return 1;
}

static void on_host_call(void *user_data, ekyc_call *call, const char *channel, const char *method,
                         ekyc_argument_kind kind, const char *argument)
{
    host_state *host = (host_state *)user_data;
    (void)kind;
    if (strcmp(channel, "init_channel") == 0 && strcmp(method, "set_config") == 0) {
        printf("received init_channel/set_config: answering with the partner settings (tokens not shown)\n");
        ekyc_call_reply(call, host->partner_json);
    } else if (strcmp(channel, "close") == 0 && strcmp(method, "close_capture") == 0) {
        ++host->captures;
        printf("received close/close_capture #%d: %s\n", host->captures, argument ? argument : "(none)");
        if (argument && strstr(argument, "\"screen_id\":\"/capture_front_id\"")) host->front_seen = 1;
        if (argument && strstr(argument, "\"screen_id\":\"/capture_back_id\"") && strstr(argument, "front.jpg")
            && strstr(argument, "back.jpg"))
            host->back_seen = 1;
        /* the front: the host wants the back as well (unless told to close after the front);
         * the back: the capture is over */
        const int last = host->back_seen || host->close_after_front;
        printf("answering close_capture with %s\n", last ? "true" : "false");
        ekyc_call_reply(call, last ? "true" : "false");
        if (last) host->finished = 1;
        /* after the back the module returns to its blank start: the host has what it wanted */
        if (host->back_seen) ekyc_quit(host->module, 0);
    } else if (strcmp(channel, "close") == 0 && strcmp(method, "close") == 0) {
        printf("received close/close\n");
        ekyc_call_reply(call, "true");
    } else {
        printf("received %s/%s %s\n", channel, method, argument ? argument : "(none)");
        ekyc_call_reply(call, NULL);
    }
    fflush(stdout);
}

static void on_config_result(void *user_data, ekyc_status status, const char *value, const char *error_code,
                             const char *error_message)
{
    host_state *host = (host_state *)user_data;
    (void)value;
    host->accepted = status == EKYC_OK ? 1 : -1;
    if (status != EKYC_OK) {
        fprintf(stderr, "set_config refused: %s %s\n", error_code ? error_code : "", error_message ? error_message : "");
        ekyc_quit(host->module, 1);
    }
}

static void on_view_closed(void *user_data)
{
    host_state *host = (host_state *)user_data;
    ++host->view_closed;
    printf("the module closed its view\n");
    fflush(stdout);
}

int main(int argc, char **argv)
{
    const char *url = getenv("EKYC_PARTNER_URL");
    const char *token_key = getenv("EKYC_PARTNER_TOKEN_KEY");
    const char *csrf = getenv("EKYC_PARTNER_CSRF_TOKEN");
    if (!url || !token_key || !csrf) {
        fprintf(stderr, "set EKYC_PARTNER_URL, EKYC_PARTNER_TOKEN_KEY and EKYC_PARTNER_CSRF_TOKEN\n");
        return 2;
    }
    if (!plain_json_text(url) || !plain_json_text(token_key) || !plain_json_text(csrf)) {
        fprintf(stderr, "the partner settings must not hold quotes, backslashes or control characters\n");
        return 2;
    }

    host_state host;
    memset(&host, 0, sizeof host);
    host.close_after_front = getenv("EKYC_CLOSE_AFTER_FRONT") != NULL;
    const int written = snprintf(host.partner_json, sizeof host.partner_json,
                                 "{\"znt_url\": \"%s\", \"znt_token_key\": \"%s\", \"znt_xcsrf_token\": \"%s\"}", url,
                                 token_key, csrf);
    if (written < 0 || (size_t)written >= sizeof host.partner_json) {
        fprintf(stderr, "the partner settings are too long\n");
        return 2;
    }

    /* the module shows its view, as in an app (the tests run it on the offscreen platform) */
    ekyc_options options = {argc > 1 ? argv[1] : NULL, "android", getenv("EKYC_VIEW_HIDDEN") ? 0 : 1, 0.0};
    if (ekyc_module_start(&argc, argv, &options, &host.module) != EKYC_OK) {
        fprintf(stderr, "the module did not start\n");
        return 1;
    }
    ekyc_set_host_handler(host.module, on_host_call, &host);
    ekyc_set_view_closed_handler(host.module, on_view_closed, &host);

    ekyc_invoke(host.module, "config", "set_config",
                "{\"screen_id\": \"/capture_front_id\", \"language\": \"en\", \"faceIdType\": \"CCCD\"}", on_config_result,
                &host);
    /* the customer (here the simulated camera's shutter) captures the card; the loop returns when
     * the host quits it after the back, or when the module closes its view */
    const int run_result = ekyc_run(host.module);
    ekyc_module_destroy(host.module);

    const int ok = host.accepted == 1 && host.front_seen
                   && (host.close_after_front
                           ? host.captures == 1 && host.view_closed == 1 && run_result == EKYC_RUN_VIEW_CLOSED
                           : host.back_seen && host.captures == 2 && host.view_closed == 0 && run_result == 0);
    printf("%s: %d hand-overs received, front %s, back %s, view %s\n", ok ? "done" : "FAILED", host.captures,
           host.front_seen ? "seen" : "missing", host.back_seen ? "seen" : "missing",
           host.view_closed ? "closed" : "not closed");
    return ok ? 0 : 1;
}
