"""Checks what the clients sent, with the libraries that clouds publish for it.

    vault_check.py assertion RECORD-LINE-FILE CERT AUDIENCE CLIENT-ID
        verifies the RS256 client assertion of a recorded token request against the certificate
    vault_check.py sigv4 RECORD-LINE-FILE ACCESS-KEY SECRET-KEY [SESSION-TOKEN]
        recomputes the signature of a recorded Secrets Manager request

Prints "ok", or what is wrong.
"""

import base64
import hashlib
import json
import sys
import urllib.parse


def load(path):
    with open(path) as stream:
        return json.loads(stream.read())


def check_assertion(request, certificate_file, audience, client_id):
    import jwt
    from cryptography import x509
    from cryptography.hazmat.primitives import serialization

    form = dict(urllib.parse.parse_qsl(request["body"]))
    with open(certificate_file, "rb") as stream:
        certificate = x509.load_pem_x509_certificate(stream.read())
    token = form["client_assertion"]
    header = jwt.get_unverified_header(token)
    claims = jwt.decode(token, certificate.public_key(), algorithms=["RS256"], audience=audience)
    thumbprint = hashlib.sha1(certificate.public_bytes(serialization.Encoding.DER)).digest()
    expected_x5t = base64.urlsafe_b64encode(thumbprint).rstrip(b"=").decode()
    problems = []
    if header != {"alg": "RS256", "typ": "JWT", "x5t": expected_x5t}:
        problems.append("header " + json.dumps(header))
    if claims["iss"] != client_id or claims["sub"] != client_id:
        problems.append("issuer " + claims["iss"] + " subject " + claims["sub"])
    if claims["exp"] - claims["nbf"] != 600:
        problems.append("lifetime " + str(claims["exp"] - claims["nbf"]))
    if form.get("client_assertion_type") != "urn:ietf:params:oauth:client-assertion-type:jwt-bearer":
        problems.append("assertion type " + str(form.get("client_assertion_type")))
    return problems


def check_sigv4(request, access_key, secret_key, session_token=None):
    from botocore.auth import SigV4Auth
    from botocore.awsrequest import AWSRequest
    from botocore.credentials import Credentials

    headers = dict((name.lower(), value) for name, value in request["headers"])
    authorization = headers["authorization"]
    scope = authorization.split("Credential=")[1].split(",")[0].split("/")
    region, service = scope[2], scope[3]
    signed = authorization.split("SignedHeaders=")[1].split(",")[0].split(";")
    url = "https://" + headers["host"] + request["target"]
    aws_request = AWSRequest(method=request["method"], url=url, data=request["body"].encode("utf-8"),
                             headers={name: headers[name] for name in signed})
    aws_request.context["timestamp"] = headers["x-amz-date"]
    signer = SigV4Auth(Credentials(access_key, secret_key, session_token), service, region)
    signer._modify_request_before_signing = lambda request: None
    expected = signer.signature(signer.string_to_sign(aws_request, signer.canonical_request(aws_request)),
                                aws_request)
    problems = []
    if authorization.split("Signature=")[1] != expected:
        problems.append("signature differs from " + expected)
    if signer.signed_headers(signer.headers_to_sign(aws_request)) != ";".join(signed):
        problems.append("signed headers " + ";".join(signed))
    return problems


kind, request = sys.argv[1], load(sys.argv[2])
problems = check_assertion(request, *sys.argv[3:]) if kind == "assertion" else check_sigv4(request, *sys.argv[3:])
print("; ".join(problems) if problems else "ok")
