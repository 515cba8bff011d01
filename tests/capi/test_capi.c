/* A native host written in C: starts the module, configures it and reads its answers. */
#include "ekyc_host.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef struct result {
    int done;
    ekyc_status status;
    char value[256];
    char code[64];
} result;

static void on_result(void *user_data, ekyc_status status, const char *value, const char *code, const char *message)
{
    result *r = (result *)user_data;
    r->done = 1;
    r->status = status;
    snprintf(r->value, sizeof r->value, "%s", value ? value : "(none)");
    snprintf(r->code, sizeof r->code, "%s", code ? code : "");
    (void)message;
}

static int calls_seen;
static void on_host_call(void *user_data, ekyc_call *call, const char *channel, const char *method,
                         ekyc_argument_kind kind, const char *argument)
{
    (void)user_data; (void)channel; (void)method; (void)kind; (void)argument;
    ++calls_seen;
    ekyc_call_reply(call, NULL);
}

/* A host that keeps the module's calls to answer them itself. */
static ekyc_call *kept_call;
static void keep_host_call(void *user_data, ekyc_call *call, const char *channel, const char *method,
                           ekyc_argument_kind kind, const char *argument)
{
    (void)user_data; (void)method; (void)kind; (void)argument;
    if (strcmp(channel, "init_channel") == 0) kept_call = call;
    else ekyc_call_reply(call, NULL);
}

static int failures;
#define CHECK(cond) do { if (!(cond)) { fprintf(stderr, "FAIL line %d: %s\n", __LINE__, #cond); ++failures; } } while (0)

static result invoke(ekyc_module *module, const char *channel, const char *method, const char *argument)
{
    result r;
    memset(&r, 0, sizeof r);
    CHECK(ekyc_invoke(module, channel, method, argument, on_result, &r) == EKYC_OK);
    for (int i = 0; i < 100 && !r.done; ++i) ekyc_process_events(module, 20);
    CHECK(r.done);
    return r;
}

/* A module opened on the partner front capture, whose call for the partner settings the host
 * keeps unanswered (kept_call). */
static ekyc_module *start_keeping_a_call(int *argc, char **argv, const ekyc_options *options)
{
    ekyc_module *module = NULL;
    CHECK(ekyc_module_start(argc, argv, options, &module) == EKYC_OK);
    ekyc_set_host_handler(module, keep_host_call, NULL);
    kept_call = NULL;
    CHECK(invoke(module, "config", "set_config", "{\"screen_id\": \"/capture_front_id\"}").status == EKYC_OK);
    for (int i = 0; i < 100 && !kept_call; ++i) ekyc_process_events(module, 20);
    CHECK(kept_call != NULL);
    return module;
}

int main(int argc, char **argv)
{
    /* the web view's preparation, before any application object; as root the engine's own
     * sandbox is switched off (it cannot start there), unless the environment decided already */
    CHECK(ekyc_prepare_web_view() == EKYC_OK);
    if (geteuid() == 0) CHECK(getenv("QTWEBENGINE_DISABLE_SANDBOX") != NULL);

    ekyc_options options = {NULL, "android", 0, 0.0};
    ekyc_module *module = NULL;
    CHECK(ekyc_module_start(&argc, argv, &options, &module) == EKYC_OK);
    CHECK(module != NULL);
    ekyc_module *second = NULL;
    CHECK(ekyc_module_start(&argc, argv, &options, &second) == EKYC_ALREADY_STARTED);
    CHECK(ekyc_prepare_web_view() == EKYC_ERROR);   /* too late: the application exists */
    ekyc_set_host_handler(module, on_host_call, NULL);

    result bad = invoke(module, "config", "set_config", "[\"not\", \"an object\"]");
    CHECK(bad.status == EKYC_ERROR);
    CHECK(strcmp(bad.code, "INVALID_CONFIG") == 0);

    result wrong_type = invoke(module, "config", "set_config", "{\"partner_code\": 42}");
    CHECK(wrong_type.status == EKYC_ERROR);

    result unknown_method = invoke(module, "config", "get_everything", NULL);
    CHECK(unknown_method.status == EKYC_OK);
    CHECK(strcmp(unknown_method.value, "(none)") == 0);

    result unknown_channel = invoke(module, "payments", "pay", "{}");
    CHECK(unknown_channel.status == EKYC_ERROR);
    CHECK(strcmp(unknown_channel.code, "NO_HANDLER") == 0);

    result good = invoke(module, "config", "set_config", "{\"partner_code\": \"P\", \"screen_id\": \"/nowhere\"}");
    CHECK(good.status == EKYC_OK);

    CHECK(ekyc_invoke(NULL, "config", "set_config", "{}", on_result, NULL) == EKYC_INVALID_ARGUMENT);
    CHECK(ekyc_invoke(module, NULL, "set_config", "{}", on_result, NULL) == EKYC_INVALID_ARGUMENT);

    ekyc_module_destroy(module);

    /* The host starts the module again: a fresh one, configured and answering as the first. */
    module = NULL;
    CHECK(ekyc_module_start(&argc, argv, &options, &module) == EKYC_OK);
    CHECK(module != NULL);
    ekyc_set_host_handler(module, on_host_call, NULL);
    result again = invoke(module, "config", "set_config", "{\"screen_id\": \"/step_one\"}");
    CHECK(again.status == EKYC_OK);
    CHECK(ekyc_module_start(&argc, argv, &options, &second) == EKYC_ALREADY_STARTED);
    ekyc_module_destroy(module);

    /* A host that answers twice, and one that answers a call of a module it destroyed: refused
     * with EKYC_ERROR and a reason, never a crash. */
    module = start_keeping_a_call(&argc, argv, &options);
    CHECK(ekyc_call_reply(kept_call, "{}") == EKYC_OK);
    CHECK(ekyc_call_reply(kept_call, "{}") == EKYC_ERROR);
    CHECK(strlen(ekyc_last_error()) > 0);
    CHECK(ekyc_call_fail(kept_call, "HOST", "again") == EKYC_ERROR);
    ekyc_module_destroy(module);
    /* a fresh module asks again; this call the host keeps past the module's end */
    module = start_keeping_a_call(&argc, argv, &options);
    ekyc_module_destroy(module);
    CHECK(ekyc_call_reply(kept_call, "{}") == EKYC_ERROR);
    CHECK(strstr(ekyc_last_error(), "ended") != NULL);
    CHECK(ekyc_call_reply(NULL, "{}") == EKYC_INVALID_ARGUMENT);

    if (failures == 0) printf("test_capi: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
