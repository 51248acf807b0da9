# The maker's web site as the program meets it in the sessions that run it
# for real, sourced by the session helpers: a server on 127.0.0.1
# (maker_site.py) that the program reaches as its proxy, so nothing it asks
# for leaves this machine. Without a notice published it answers 404, and
# the program's check for a newer price list ends in silence.
#
#   maker_site_start FOLDER        # exports http_proxy and https_proxy;
#                                  # sets $maker_site_pid
#   maker_site_publish FILE        # serves FILE as /kwaro-latest.json
#   maker_site_withdraw            # 404 again
#   maker_site_requests            # "GET <address>" for each request

maker_site_folder=""

maker_site_start() {
    local out port
    maker_site_folder="$1"
    mkdir -p "$maker_site_folder/site"
    : >"$maker_site_folder/requests.log"
    exec {out}< <(exec python3 "$(dirname "${BASH_SOURCE[0]}")/maker_site.py" "$maker_site_folder")
    maker_site_pid=$!
    if ! read -r -t 30 -u "$out" port; then
        echo "the stand-in for the maker's site did not start" >&2
        return 1
    fi
    export http_proxy="http://127.0.0.1:$port" https_proxy="http://127.0.0.1:$port"
    unset no_proxy NO_PROXY
}

maker_site_publish() { cp "$1" "$maker_site_folder/site/kwaro-latest.json"; }
maker_site_withdraw() { rm -f "$maker_site_folder/site/kwaro-latest.json"; }
maker_site_requests() { cat "$maker_site_folder/requests.log"; }
