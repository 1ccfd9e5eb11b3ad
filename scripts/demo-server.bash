# Sourced by the scripts that run the application against the demo back-end.
#   start_demo_server SERVER STATE   starts SERVER on a free loopback port, keeping its users
#                                    and tickets in STATE; sets demo_address (HOST:PORT)
#   stop_demo_server                 stops it (call it from the script's exit trap)
demo_pid=""
demo_log=""
demo_address=""

start_demo_server() {
  local server=$1 state=$2 first
  demo_log=$(mktemp)
  "$server" --state "$state" >"$demo_log" 2>&1 &
  demo_pid=$!
  # The server's first line says where it listens: "listening on 127.0.0.1:PORT".
  for _ in $(seq 1 100); do
    first=$(head -n 1 "$demo_log" 2>/dev/null || true)
    if [[ "$first" == "listening on "* ]]; then
      demo_address=${first#listening on }
      return 0
    fi
    if ! kill -0 "$demo_pid" 2>/dev/null; then
      echo "the demo server stopped at start:" >&2
      cat "$demo_log" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "the demo server did not say where it listens within 10 s" >&2
  return 1
}

stop_demo_server() {
  if [ -n "$demo_pid" ]; then
    kill "$demo_pid" 2>/dev/null || true
    wait "$demo_pid" 2>/dev/null || true
  fi
  [ -z "$demo_log" ] || rm -f "$demo_log"
}
