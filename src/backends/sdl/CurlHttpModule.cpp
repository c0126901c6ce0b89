// The entry of the download module (nightpaw-http.so): a new curl client, so that only a run that
// downloads something loads curl and its libraries. The caller owns the client.

#include "backends/sdl/CurlHttpClient.h"

extern "C" HttpClient* nightpaw_http_client_new() {
    return new CurlHttpClient();
}
